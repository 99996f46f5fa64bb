// What the editor sends the picture tool (kelvastrum-png) on its standard input: the
// look of the document, then its cells. Shared by both sides; needs nothing but the
// standard library, as the tool is built apart from the editor's libraries.
//
// Layout: "KPIC", the row count (4 bytes, little-endian), the flags (bit 0 iCE colours,
// bit 1 9-pixel cells), the font name's length (1 byte) and its bytes, then the rows'
// cells, 160 bytes a row, character then attribute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct PictureRequest {
    std::uint32_t rows = 0;
    bool iceColors = false;
    bool nineDotCells = true;
    std::string fontName;  // a SAUCE font name; empty: IBM VGA
    std::string cells;     // rows * 160 bytes
};

namespace picture {
constexpr std::string_view magic = "KPIC";
constexpr std::size_t rowBytes = 160;
constexpr std::uint32_t maxRows = 10000;
constexpr std::size_t headerBytes = 10;  // magic, rows, flags, name length
}  // namespace picture

inline std::string encodePictureRequest(const PictureRequest& request) {
    std::string out(picture::magic);
    for (int i = 0; i < 4; ++i) out += static_cast<char>(request.rows >> (8 * i) & 0xFF);
    out += static_cast<char>((request.iceColors ? 1 : 0) | (request.nineDotCells ? 2 : 0));
    const std::string name = request.fontName.substr(0, 255);
    out += static_cast<char>(name.size());
    out += name;
    out += request.cells;
    return out;
}

// The header of a request; false when the bytes do not begin with a well-formed one.
// nameEnd is where the cells begin.
inline bool decodePictureHeader(std::string_view bytes, PictureRequest& request,
                                std::size_t& cellsAt) {
    if (bytes.size() < picture::headerBytes || bytes.substr(0, 4) != picture::magic) return false;
    request.rows = 0;
    for (int i = 0; i < 4; ++i) {
        request.rows |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 + i]))
                        << (8 * i);
    }
    const auto flags = static_cast<unsigned char>(bytes[8]);
    request.iceColors = (flags & 1) != 0;
    request.nineDotCells = (flags & 2) != 0;
    const std::size_t nameLength = static_cast<unsigned char>(bytes[9]);
    if (bytes.size() < picture::headerBytes + nameLength) return false;
    request.fontName = std::string(bytes.substr(picture::headerBytes, nameLength));
    cellsAt = picture::headerBytes + nameLength;
    return request.rows >= 1 && request.rows <= picture::maxRows;
}
