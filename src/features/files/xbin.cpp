/*
 * Converts between XBin bytes and the program's documents. Reading checks the signature and
 * header, turns a palette into a ColourMap, steps over a font, unpacks the cells into character
 * and attribute pairs and maps each attribute on its way into the document. A refusal sets
 * loaded.refused and returns early with a one-row blank document, while cell data that merely ends
 * too soon still loads. Writing goes the short way: an eleven-byte header followed by the
 * document's own bytes.
 */
#include "features/files/xbin.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/pc_colors.h"

namespace {

constexpr char signature[] = "XBIN\x1a";
constexpr std::size_t headerSize = 11;
constexpr std::size_t paletteSize = 48;

namespace flag {
constexpr std::uint8_t palette = 0x01;
constexpr std::uint8_t font = 0x02;
constexpr std::uint8_t compressed = 0x04;
constexpr std::uint8_t nonBlink = 0x08;  // iCE colours
constexpr std::uint8_t font512 = 0x10;
}  // namespace flag

constexpr Cell plainBlank = 0x0720;

// A palette entry's 6-bit levels, widened as VGA's DAC shows them.
int level(std::uint8_t sixBits) {
    // The top two of the six bits are repeated at the low end so the range is filled: 63 gives 252
    // | 3 = 255, and 32 gives 128 | 2 = 130.
    return (sixBits & 0x3F) << 2 | (sixBits & 0x3F) >> 4;
}

int nearest(const std::uint8_t* rgb, int choices) {
    return nearestPcColor(level(rgb[0]), level(rgb[1]), level(rgb[2]), choices);
}

// Foreground and background colour numbers -> PC colours; without iCE colours a
// background has only the first eight to choose from.
struct ColourMap {
    std::array<std::uint8_t, 16> front{};
    std::array<std::uint8_t, 16> back{};
    std::uint8_t operator()(std::uint8_t attribute, bool ice) const {
        // Without iCE colours bit 7 means blinking, so it is kept out of the background lookup and
        // put back afterwards: 0x9E looks up background 1 and foreground 14, then regains 0x80.
        const int background = ice ? attribute >> 4 : attribute >> 4 & 7;
        int value = front[attribute & 0x0F] | back[background] << 4;
        if (!ice) value |= attribute & 0x80;
        return static_cast<std::uint8_t>(value);
    }
};

ColourMap identityMap() {
    ColourMap map;
    for (int i = 0; i < 16; ++i) map.front[i] = map.back[i] = static_cast<std::uint8_t>(i);
    return map;
}

ColourMap paletteMap(const std::uint8_t* palette, bool ice) {
    ColourMap map;
    for (int i = 0; i < 16; ++i) {
        map.front[i] = static_cast<std::uint8_t>(nearest(palette + 3 * i, 16));
        // Eight choices keep the background number below 8, which leaves bit 7 free for blinking.
        map.back[i] = static_cast<std::uint8_t>(nearest(palette + 3 * i, ice ? 16 : 8));
    }
    return map;
}

// The cells, plain or compressed, as character and attribute pairs; false when the
// data ends before width x height cells.
bool unpackCells(std::span<const std::uint8_t> data, bool compressed, std::size_t cells,
                 std::string& out) {
    if (!compressed) {
        const std::size_t length = std::min(data.size(), cells * 2);
        out.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        return length == cells * 2;
    }
    std::size_t at = 0;
    while (out.size() < cells * 2) {
        if (at >= data.size()) return false;
        // 0x45 is kind 1 with a count of 6, as the stored low bits are one less than the run.
        const int kind = data[at] >> 6;
        int count = (data[at] & 0x3F) + 1;
        ++at;
        // Kind 1 repeats a character, 2 an attribute (which comes first), 3 both; 0
        // repeats nothing.
        int character = -1, attribute = -1;
        // Reads a byte into value, or keeps the one a repeat already has; -1 marks none read yet,
        // which no byte can equal.
        auto next = [&](int& value, bool repeated) {
            if (repeated && value >= 0) return true;
            if (at >= data.size()) return false;
            value = data[at++];
            return true;
        };
        while (count-- > 0 && out.size() < cells * 2) {
            // In kind 2 this takes the attribute before the first character; the later call for
            // the attribute then finds it held and reads nothing.
            if (kind == 2 && !next(attribute, true)) return false;
            if (!next(character, kind == 1 || kind == 3)) return false;
            if (!next(attribute, kind == 2 || kind == 3)) return false;
            out += static_cast<char>(character);
            out += static_cast<char>(attribute);
        }
    }
    return true;
}

}  // namespace

bool isXbin(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 5 && std::memcmp(bytes.data(), signature, 5) == 0;
}

void readXbin(std::span<const std::uint8_t> bytes, LoadedDocument& loaded) {
    loaded = LoadedDocument{};
    loaded.source = DocumentSource::xbin;
    loaded.document = Document::filled(1, plainBlank);
    // isXbin vouches for five bytes only; the fixed fields read below need all eleven.
    if (!isXbin(bytes) || bytes.size() < headerSize) {
        loaded.refused = "not an XBin file (its header is missing)";
        return;
    }
    const int width = bytes[5] | bytes[6] << 8;
    const int height = bytes[7] | bytes[8] << 8;
    const int fontHeight = bytes[9];
    const std::uint8_t flags = bytes[10];
    if ((flags & flag::font512) != 0) {
        loaded.refused = "its font has 512 characters, which a text screen cannot show";
        return;
    }
    // The row and column sums below divide by width, so zero must not get through.
    if (width == 0 || height == 0) {
        loaded.refused = "its header gives no width or height";
        return;
    }
    const bool ice = (flags & flag::nonBlink) != 0;
    std::size_t at = headerSize;
    ColourMap colours = identityMap();
    if ((flags & flag::palette) != 0) {
        if (bytes.size() < at + paletteSize) {
            loaded.refused = "it ends inside its palette";
            return;
        }
        colours = paletteMap(bytes.data() + at, ice);
        loaded.notes.paletteMapped = true;
        at += paletteSize;
    }
    if ((flags & flag::font) != 0) {
        at += static_cast<std::size_t>(std::max(fontHeight, 1)) * 256;
        loaded.notes.fontDropped = true;
    }
    loaded.notes.rowsPastLimit = height > documentMaxRows;
    loaded.notes.columnsDropped = std::max(0, width - screenCols);
    const std::size_t count = static_cast<std::size_t>(width) *
                              static_cast<std::size_t>(std::min(height, documentMaxRows));
    // A file cut short keeps the rows it has cells for.
    std::string cells;
    // A font can carry at beyond the end, where subspan would be undefined; an empty span gives
    // one blank row instead.
    const std::span<const std::uint8_t> data =
        at < bytes.size() ? bytes.subspan(at) : bytes.last(0);
    unpackCells(data, (flags & flag::compressed) != 0, count, cells);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
    // Rounds up, so a part row counts: at width 80, 400 bytes give 559 / 160 = 3 rows, the last
    // half filled.
    const std::size_t rows = std::max<std::size_t>(1, (cells.size() + rowBytes - 1) / rowBytes);
    loaded.document = Document::filled(static_cast<int>(rows), plainBlank);
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
        // Cells run on in the file's width, not the screen's: at width 100, i = 250 is cell 125,
        // row 1, column 25.
        const int row = static_cast<int>(i / 2 / static_cast<std::size_t>(width));
        const int col = static_cast<int>(i / 2 % static_cast<std::size_t>(width));
        if (col >= screenCols) continue;
        const auto attribute = colours(static_cast<std::uint8_t>(cells[i + 1]), ice);
        loaded.document.setCellAt(row, col,
                                  makeCell(static_cast<std::uint8_t>(cells[i]), attribute));
    }
    loaded.document.look.iceColors = ice;
    loaded.document.look.nineDotCells = false;  // XBin draws 8-pixel cells
}

std::string xbinFromDocument(const Document& document) {
    std::string out(signature, 5);
    const int rows = document.rows();
    // Low byte first, as readXbin takes it: 80 columns become 0x50, 0x00.
    out += static_cast<char>(screenCols & 0xFF);
    out += static_cast<char>(screenCols >> 8);
    out += static_cast<char>(rows & 0xFF);
    out += static_cast<char>(rows >> 8);
    out += static_cast<char>(16);  // the IBM VGA font's height
    out += static_cast<char>(document.look.iceColors ? flag::nonBlink : 0);
    out.append(document.bytes.begin(), document.bytes.end());
    return out;
}
