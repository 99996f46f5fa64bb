// What the C, dBASE and Pascal generator tests share: a screen painted by hand, the
// generated text of one or both parts, the golden files beside this header.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"
#include "golden_file.h"

namespace target_test {

using Part = bool (*)(std::FILE*, const GeneratorInput&);

struct Screen {
    ScreenBytes bytes{};
    GeneratorInput in;

    explicit Screen(std::string fileName, std::uint16_t inputFieldColor = 0x1F,
                    Cell blank = 0x0720) {
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            bytes[i] = cellChar(blank);
            bytes[i + 1] = cellAttr(blank);
        }
        in.screen = &bytes;
        in.inputFieldColor = inputFieldColor;
        in.blank = blank;
        in.fileName = std::move(fileName);
    }
    Screen& paint(int row, int col, const std::string& text, std::uint8_t attr) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::size_t at = static_cast<std::size_t>((row * screenCols + col) * 2) + i * 2;
            bytes[at] = static_cast<std::uint8_t>(text[i]);
            bytes[at + 1] = attr;
        }
        return *this;
    }
    Screen& field(int row, int col, const std::string& text) {
        return paint(row, col, text, static_cast<std::uint8_t>(in.inputFieldColor));
    }
};

// The example form: a title, two labelled fields, and a line in blinking yellow with
// both quotes and an ampersand.
inline Screen exampleForm(const std::string& fileName) {
    Screen s(fileName);
    s.paint(0, 30, "CUSTOMER ENTRY", 0x0F);
    s.paint(2, 2, "Name:", 0x07).field(2, 8, "Name        ");
    s.paint(3, 2, "City:", 0x07).field(3, 8, "City      ");
    s.paint(5, 2, "Tom's \"&\" shop", 0x8E);
    return s;
}

// What `part` writes for `in` (through a real file, as the program writes it).
inline std::string generated(Part part, const GeneratorInput& in) {
    std::FILE* out = std::tmpfile();
    bool ok = part(out, in);
    std::fflush(out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return ok ? text : "(the writer reported a failure)";
}

// The input part (when a field colour is set) followed by the print part.
inline std::string generatedFile(Part input, Part print, const GeneratorInput& in) {
    return (in.inputFieldColor != 0 ? generated(input, in) : "") + generated(print, in);
}

// Expects the text to be the golden file of that name beside this header (rewritten
// instead with KELVASTRUM_UPDATE_GOLDENS=1).
inline void expectGolden(const std::string& actual, const std::string& name) {
    const ::testing::AssertionResult same =
        golden_file::matches(actual, std::filesystem::path(__FILE__).parent_path() / name);
    if (!same) ADD_FAILURE() << same.message();
}

// The lines of a text whose every line ends in CR LF; a bare CR or LF gives a line
// "(bad line end)".
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.push_back(line);
            line.clear();
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out.push_back("(bad line end)");
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) out.push_back(line + "(no line end)");
    return out;
}

// The width of a line with tabs at every 8 columns.
inline std::size_t width(const std::string& line) {
    std::size_t col = 0;
    for (char c : line) col = c == '\t' ? (col / 8 + 1) * 8 : col + 1;
    return col;
}

// True when the part reports failure on a file it cannot write to.
inline bool reportsWriteFailure(Part part, const GeneratorInput& in) {
    std::FILE* readOnly = std::tmpfile();
    std::string path = "/proc/self/fd/" + std::to_string(fileno(readOnly));
    std::FILE* unwritable = std::fopen(path.c_str(), "r");
    bool failed = unwritable != nullptr && !part(unwritable, in);
    if (unwritable != nullptr) std::fclose(unwritable);
    std::fclose(readOnly);
    return failed;
}

// A screen where every row is full: 80 characters of every kind, so that every
// escape form and every line split shows up.
inline Screen busyScreen(const std::string& fileName, std::uint16_t inputFieldColor) {
    Screen s(fileName, inputFieldColor);
    for (int row = 0; row < screenRows; ++row)
        for (int col = 0; col < screenCols; ++col) {
            int code = (row * screenCols + col) % 255 + 1;
            s.paint(row, col, std::string(1, static_cast<char>(code)),
                    static_cast<std::uint8_t>(0x10 + row));
        }
    return s;
}

}  // namespace target_test
