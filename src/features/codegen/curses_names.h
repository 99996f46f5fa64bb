// Names in the generated curses program: routines and tables named after the file, one
// global per input field, all unique (without case) and clear of C, curses and the
// standard headers' names and of the routines' own local names.
#pragma once

#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

struct CursesNames {
    std::string print;                // draws the screen
    std::string input;                // lets the user fill in the fields
    std::string show;                 // shows one field
    std::string fieldTable;           // where each field stands, and its variable
    std::string start;                // the terminal modes and the colour pairs
    std::string cell;                 // makes one cell
    std::string put;                  // draws a piece of text
    std::string glyphs;               // the Unicode table
    std::string attrs;                // the PC attributes used
    std::string pairs;                // their colour pairs
    std::vector<std::string> fields;  // one per field, in scan order
};

// fields: as formFields gives them, each with the name it asks for.
CursesNames makeCursesNames(const std::string& fileName, const std::vector<InputField>& fields);
