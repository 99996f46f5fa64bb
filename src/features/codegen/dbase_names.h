// The two dBASE program names formed from the file name: the input program and the
// output program differ in one letter, "i" or "o".
#pragma once

#include <string>

struct DbaseFileNames {
    std::string input;
    std::string output;
};

// The letter takes the place of the character just before the first "." of the file
// name's last part (SCREEN.PRG gives SCREEi.PRG and SCREEo.PRG, A:MENU.PRG gives
// A:MENi.PRG and A:MENo.PRG); with no "." there it takes the place of the last
// character (SCREEN gives SCREEi and SCREEo). It is put in, not over, where no such
// character exists (.PRG gives i.PRG; A: gives A:i). A "." in a directory name is never
// the one meant, and the names never grow past DOS's eight characters.
DbaseFileNames dbaseFileNames(const std::string& fileName);

// The name with the letter of the rule above set to `letter`; for a name the rule made,
// the other program's name (SCREEi.PRG and 'o' give SCREEo.PRG).
std::string dbaseMarkedName(const std::string& fileName, char letter);

// What DO takes to run the program: the last part of the name, without ".PRG".
std::string dbaseDoName(const std::string& fileName);
