// What the C and Pascal client tests share: the designed screens, the screen each
// generated program must leave behind (worked out cell by cell from the design, not
// through the scans), and the running of compilers and generated programs in a
// temporary folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"

namespace clients {

namespace fs = std::filesystem;

inline const fs::path here = fs::path(__FILE__).parent_path();

// The full path of a program on PATH, or empty.
inline std::string findTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path == nullptr ? "" : path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline int tempDirCount = 0;  // makes each TempDir of a run distinct

// A fresh folder, removed again at the end.
class TempDir {
  public:
    explicit TempDir(const std::string& tag) {
        path_ =
            fs::temp_directory_path() / ("kelvastrum-" + tag + "-" + std::to_string(::getpid()) +
                                         "-" + std::to_string(++tempDirCount));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Runs a shell command with its output in `log`; true when it exits with 0.
inline bool run(const std::string& command, const fs::path& log) {
    const std::string full = command + " >'" + log.string() + "' 2>&1";
    return std::system(full.c_str()) == 0;
}

struct Field {
    int row, col, length;
    std::string label;   // painted into the field in the design
    std::string keys;    // typed into it
    std::string shown;   // what the field must show afterwards
    std::string preset;  // the value the program gives the variable before the input part
};

// A designed screen: cells painted by hand, with the fields it holds.
struct Design {
    std::uint16_t inputFieldColor = 0;
    Cell blank = 0x0720;
    Cell cells[screenRows][screenCols];
    std::vector<Field> fields;  // in row order, left to right
    std::string fileName;

    Design(std::string name, Cell blankCell, std::uint16_t fieldColor)
        : inputFieldColor(fieldColor), blank(blankCell), fileName(std::move(name)) {
        for (auto& row : cells)
            for (Cell& cell : row) cell = blank;
    }
    void paint(int row, int col, const std::string& text, std::uint8_t attr) {
        for (std::size_t i = 0; i < text.size(); ++i)
            cells[row][col + static_cast<int>(i)] =
                makeCell(static_cast<std::uint8_t>(text[i]), attr);
    }
    void field(const Field& f) {
        std::string label = f.label;
        label.resize(static_cast<std::size_t>(f.length), ' ');
        paint(f.row, f.col, label, static_cast<std::uint8_t>(inputFieldColor));
        fields.push_back(f);
    }
    ScreenBytes bytes() const {
        ScreenBytes out{};
        for (int r = 0; r < screenRows; ++r)
            for (int c = 0; c < screenCols; ++c) {
                out[static_cast<std::size_t>((r * screenCols + c) * 2)] = cellChar(cells[r][c]);
                out[static_cast<std::size_t>((r * screenCols + c) * 2 + 1)] = cellAttr(cells[r][c]);
            }
        return out;
    }
    std::string keys() const {
        std::string all;
        for (const Field& f : fields) all += f.keys + "\r";
        return all;
    }
};

// What a target leaves in a cell it cannot draw (what its clear with the blank Cell
// left there), given the designed cell; nothing when it draws the cell as designed.
using CellRule = std::function<std::optional<Cell>(int row, int col, Cell designed, Cell blank)>;

// The screen after the program ran: every cell as designed, the blank ones holding the
// blank Cell (the program clears with it), or as `rule` says where the target cannot
// draw it; each field showing what was typed.
inline std::vector<Cell> expectedScreen(const Design& d, const CellRule& rule) {
    const Cell cleared = d.blank;
    std::vector<Cell> screen;
    for (int r = 0; r < screenRows; ++r)
        for (int c = 0; c < screenCols; ++c) {
            Cell cell = d.cells[r][c];
            std::optional<Cell> adjusted = rule(r, c, cell, cleared);
            screen.push_back(adjusted ? *adjusted : cell);
        }
    for (const Field& f : d.fields)
        for (int i = 0; i < f.length; ++i) {
            auto index = static_cast<std::size_t>(i);
            char shown = index < f.shown.size() ? f.shown[index] : ' ';
            Cell cell = makeCell(static_cast<std::uint8_t>(shown),
                                 static_cast<std::uint8_t>(d.inputFieldColor));
            std::optional<Cell> adjusted = rule(f.row, f.col + i, cell, cleared);
            screen[static_cast<std::size_t>(f.row * screenCols + f.col + i)] =
                adjusted ? *adjusted : cell;
        }
    return screen;
}

// A recorded screen: the 4000 cell bytes and the stand-in's closing line.
struct Recorded {
    std::vector<Cell> cells;
    std::string trailer;
};

inline std::optional<Recorded> readDump(const fs::path& path) {
    std::string bytes = readFile(path);
    if (bytes.size() < static_cast<std::size_t>(screenBytes)) return std::nullopt;
    Recorded recorded;
    for (int i = 0; i < screenRows * screenCols; ++i)
        recorded.cells.push_back(
            makeCell(static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i * 2)]),
                     static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i * 2 + 1)])));
    recorded.trailer = bytes.substr(static_cast<std::size_t>(screenBytes));
    return recorded;
}

// The cells that differ, at most 20 of them, one a line; empty when the screens match.
inline std::string screenDifferences(const std::vector<Cell>& expected,
                                     const std::vector<Cell>& actual) {
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < expected.size() && shown < 20; ++i) {
        if (expected[i] == actual[i]) continue;
        char line[96];
        std::snprintf(line, sizeof line, "row %2zu col %2zu: expected %04X, drew %04X\n",
                      i / screenCols, i % screenCols, expected[i], actual[i]);
        out << line;
        ++shown;
    }
    return out.str();
}

// Writes the generated source the way the program does: the input part when a field
// colour is set, then the print part, into one file.
using PartWriter = bool (*)(std::FILE*, const GeneratorInput&);
inline bool generate(const Design& d, const fs::path& path, PartWriter input, PartWriter print) {
    ScreenBytes screen = d.bytes();
    GeneratorInput in{&screen, d.inputFieldColor, d.blank, 0, d.fileName};
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    bool ok = (d.inputFieldColor == 0 || input(out, in)) && print(out, in);
    return std::fclose(out) == 0 && ok;
}

// Every character 1..255 in four attributes (one with blink), quotes, backslashes,
// ampersands and question marks, code 0 inside and at the start of a run, blanks inside
// text of the blank colour, a row of 80 escapes, and the two last lines filled up to
// the bottom-right cell. No input fields; blank cell 0720.
inline Design allCharactersDesign(const std::string& fileName) {
    Design d(fileName, 0x0720, 0);
    const std::uint8_t attrs[4] = {0x07, 0x1E, 0x8F, 0xCE};
    for (int code = 1; code <= 255; ++code) {
        int row = (code - 1) / 64, col = (code - 1) % 64;
        d.cells[row][col] = makeCell(static_cast<std::uint8_t>(code), attrs[row]);
    }
    d.paint(5, 0,
            "He said \"it's\" \\ & ?"
            "?= ?? &x 'q' \"\"",
            0x0A);
    d.paint(6, 0, std::string("A\0B", 3), 0x0C);
    d.paint(6, 40, std::string("\0Z", 2), 0x0D);
    d.paint(8, 0, "one         two          three", 0x07);
    d.paint(9, 0, "red", 0x4F);
    d.paint(9, 4, "red", 0x4F);
    const std::string mix =
        "\x1A"
        "a\"\\\x0D'&??\xFF";
    for (int col = 0; col < screenCols; ++col)
        d.cells[10][col] = makeCell(
            static_cast<std::uint8_t>(mix[static_cast<std::size_t>(col) % mix.size()]), 0x2F);
    d.paint(23, 0, "the line above the last", 0x70);
    d.paint(23, 70, "ROW23 END!", 0x71);
    std::string bottom =
        "bottom\x07line\x0A"
        "filled to the very last cell";
    bottom.resize(79, '.');
    d.paint(24, 0, bottom + "Z", 0x5E);
    return d;
}

// A form on a blue blank: fields of 12, 10, 1 and 80 cells, two fields split by one
// cell, fields at the end of one row and the start of the next, names that are
// keywords or the generated routines' own, and a field ending in the last cell. The
// keys erase, run past a field's length and leave fields empty.
inline Design formDesign(const std::string& fileName) {
    Design d(fileName, 0x1720, 0x1F);
    d.paint(0, 35, "ORDER FORM", 0x1E);
    d.paint(2, 1, "Name:", 0x1E);
    d.field({2, 8, 12, "Name", "Alice", "Alice", ""});
    d.paint(3, 1, "City:", 0x1E);
    d.field({3, 8, 10, "City", "Parix\bs", "Paris", ""});
    d.field({4, 0, 1, "X", "Q", "Q", ""});
    d.field({5, 10, 5, "begin", "toolongtext", "toolo", ""});
    d.paint(5, 15, "|", 0x1E);
    d.field({5, 16, 5, "int", "ab", "ab", ""});
    d.field({6, 0, 80, "12345", "row six", "row six", ""});
    d.field({7, 79, 1, "Ab", "1", "1", ""});
    d.field({8, 0, 1, "Cd", "2", "2", ""});
    d.field({10, 0, 6, "formpr", "", "", ""});
    d.field({11, 0, 9, "FormPrint", "x\b", "", ""});
    d.paint(24, 60, "Total:", 0x1E);
    // A value the program set before the input part stays when only Enter is pressed.
    d.field({13, 0, 12, "Kept", "", "Ann Lee", "Ann Lee"});
    d.field({24, 70, 10, "Last", "END", "END", ""});
    return d;
}

// Rows 0-11 a checkerboard of single cells: every other cell a one-cell input field
// (480 of them, ending in column 79 on every other row, holding every code 0-255, so
// that many take the same name or none), the rest in two colours by turns. The input
// field colour is the board's; the blank Cell is a quote in the colour of a row with
// blanks inside its text; rows of quotes, code 26, backslashes, question marks and
// apostrophes; the last two rows filled up to the last cell.
inline Design busyDesign(const std::string& fileName) {
    Design d(fileName, makeCell('"', 0x1A), 0x4F);
    for (int i = 0; i < 12 * screenCols; ++i) {
        const int row = i / screenCols, col = i % screenCols;
        const std::string code(1, static_cast<char>(i % 256));
        if ((row + col) % 2 != 0) {
            const std::string key(1, static_cast<char>('a' + d.fields.size() % 26));
            d.field({row, col, 1, code, key, key, ""});
        } else {
            d.paint(row, col, code, col % 4 < 2 ? 0x1E : 0x9E);
        }
    }
    for (int col = 0; col < screenCols; col += 2) d.paint(12, col, "x", 0x1A);
    d.paint(13, 0, std::string(80, '"'), 0x70);
    d.paint(14, 0, std::string(80, '\x1A'), 0x70);
    d.paint(15, 0, std::string(80, '\\'), 0x0A);
    d.paint(16, 0, std::string(80, '?'), 0x0B);
    d.paint(17, 0, std::string(80, '\''), 0x0C);
    d.paint(23, 0, std::string(80, '#'), 0x2F);
    d.paint(24, 0, std::string(80, '@'), 0x3F);
    return d;
}

// A screen of a shade as the blank: a title, a framed box, a field, and text on the
// last row up to the cell before the last. Every blank cell must show the shade.
inline Design shadeDesign(const std::string& fileName) {
    Design d(fileName, makeCell(0xB0, 0x1B), 0x4F);
    d.paint(0, 33, " SHADED FORM ", 0x1F);
    d.paint(5, 10, "\xDA\xC4\xC4\xC4\xC4\xBF", 0x1E);
    d.paint(6, 10, "\xB3 ok \xB3", 0x1E);
    d.paint(7, 10, "\xC0\xC4\xC4\xC4\xC4\xD9", 0x1E);
    d.paint(10, 2, "Name:", 0x1B);
    d.field({10, 8, 10, "Name", "Ada", "Ada", ""});
    d.paint(24, 60, "bottom line", 0x1B);
    return d;
}

// A shade as the blank with text in the last cell, so the bottom line is drawn up to
// it: line 24 must keep its shade around its own text. No fields.
inline Design lastCellShadeDesign(const std::string& fileName) {
    Design d(fileName, makeCell(0xB0, 0x1F), 0);
    d.paint(23, 30, "line 24", 0x1E);
    d.paint(24, 79, "Z", 0x1F);
    return d;
}

// The designs each client draws and reads: name, maker, file name without its extension,
// and whether the design's keys are typed (else one key ends the program).
struct DesignCase {
    const char* name;
    Design (*design)(const std::string& fileName);
    const char* file;
    bool typesKeys;
};

inline constexpr DesignCase designCases[] = {
    {"EveryCharacterAttributeAndEscape", allCharactersDesign, "ALLCHARS", false},
    {"TypedTextInEachField", formDesign, "FORM", true},
    {"BusyScreenEveryField", busyDesign, "BUSY", true},
    {"BlankCharacterInTheBlankColour", shadeDesign, "SHADE", true},
    {"ShadeAroundTheLastCell", lastCellShadeDesign, "LASTCELL", false},
};

inline std::string designCaseName(const ::testing::TestParamInfo<DesignCase>& info) {
    return info.param.name;
}

}  // namespace clients
