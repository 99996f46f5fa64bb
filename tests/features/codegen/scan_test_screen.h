// Screens for the generator tests, painted cell by cell, and the generated text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "features/codegen/generator_input.h"
#include "features/codegen/screen_scans.h"

struct TestScreen {
    ScreenBytes bytes{};
    Cell blank = 0x0720;

    TestScreen() { fill(blank); }
    void fill(Cell cell) {
        for (int i = 0; i < screenRows * screenCols; ++i) put(i / screenCols, i % screenCols, cell);
    }
    void put(int row, int col, Cell cell) {
        bytes[static_cast<std::size_t>((row * screenCols + col) * 2)] = cellChar(cell);
        bytes[static_cast<std::size_t>((row * screenCols + col) * 2 + 1)] = cellAttr(cell);
    }
    // Writes text from (row, col) on in one attribute.
    TestScreen& text(int row, int col, const std::string& text, std::uint8_t attribute) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            put(row, col + static_cast<int>(i),
                makeCell(static_cast<std::uint8_t>(text[i]), attribute));
        }
        return *this;
    }
    GeneratorInput input(std::uint16_t inputFieldColor) const {
        GeneratorInput in;
        in.screen = &bytes;
        in.inputFieldColor = inputFieldColor;
        in.blank = blank;
        in.fileName = "TEST.BAS";
        return in;
    }
};

// Everything written to a temporary file, read back as bytes.
template <typename Write>
std::string captured(Write write) {
    std::FILE* file = std::tmpfile();
    write(file);
    std::string bytes;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
}

// Lines joined with CR LF after each, as the generated files end their lines.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}
