// SAUCE, the 128-byte record that ANSI-art files carry at their very end: a title, a
// date, the kind of data before it and how a viewer should show it. The data ends with
// the EOF byte 0x1A; an optional comment block ("COMNT" and 64 bytes a line) stands
// between that byte and the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/document.h"

constexpr std::size_t sauceRecordSize = 128;
constexpr std::uint8_t sauceEofByte = 0x1A;

namespace sauce {
constexpr std::uint8_t character = 1;         // data type: text (ANSI among others)
constexpr std::uint8_t binaryText = 5;        // data type: character and attribute pairs
constexpr std::uint8_t xbin = 6;              // data type: an XBin file
constexpr std::uint8_t ansiFile = 1;          // file type of Character data
constexpr std::uint8_t iceColors = 0x01;      // flag: bit 7 of an attribute is a bright background
constexpr std::uint8_t eightDotCells = 0x02;  // flag: letter spacing of 8 pixels
constexpr std::uint8_t nineDotCells = 0x04;   // flag: letter spacing of 9 pixels
constexpr std::uint8_t letterSpacing = 0x06;  // the two bits of the letter spacing
}  // namespace sauce

// The fields this program writes; the author and group stay blank.
struct SauceFields {
    std::string title;           // code page 437, at most 35 bytes used
    std::string date;            // CCYYMMDD
    std::uint32_t fileSize = 0;  // the bytes before the EOF byte
    std::uint8_t dataType = sauce::character;
    std::uint8_t fileType = sauce::ansiFile;
    std::uint16_t width = 0;  // TInfo1
    std::uint16_t lines = 0;  // TInfo2
    std::uint8_t flags = 0;
    std::string fontName = "IBM VGA";  // TInfoS, at most 22 bytes
};

// What a reader needs from a record found at the end of a file.
struct SauceInfo {
    std::uint8_t dataType = 0;
    std::uint8_t fileType = 0;
    std::uint8_t flags = 0;
    std::uint16_t width = 0;      // TInfo1
    std::uint16_t lines = 0;      // TInfo2
    std::string fontName;         // TInfoS up to its first zero byte
    std::uint64_t dataLimit = 0;  // where the comment block or the record begins
};

// The record's flags and font name for a document's look.
void setSauceLook(SauceFields& fields, const DocumentLook& look);
std::uint8_t sauceFlags(const DocumentLook& look);

// The EOF byte followed by the record (no comment block).
std::string sauceTrailer(const SauceFields& fields);

// The record alone, written into out without allocating, so the crash rescue can write
// one too: the fields as SauceFields has them (the texts as C strings, cut or padded to
// their widths), and the count of comment lines standing before it.
struct SauceRecord {
    const char* title = "";
    const char* date = "";
    std::uint32_t fileSize = 0;
    std::uint8_t dataType = sauce::character;
    std::uint8_t fileType = sauce::ansiFile;
    std::uint16_t width = 0;
    std::uint16_t lines = 0;
    std::uint8_t comments = 0;
    std::uint8_t flags = 0;
    const char* fontName = "IBM VGA";
};
void writeSauceRecord(std::uint8_t* out, const SauceRecord& record);

// Reads the record from the last bytes of a file of fileSize bytes (tail holds up to
// the last 128 + 5 + 255 * 64 of them, ending with the file's last byte); nothing when
// those bytes hold no record.
std::optional<SauceInfo> findSauce(std::span<const std::uint8_t> tail, std::uint64_t fileSize);

// The date to stamp on a file written now: today's local date, or, when the
// environment sets SOURCE_DATE_EPOCH (as reproducible builds do), that day in UTC.
std::string sauceDate();

// A title from a file name: its last part up to the last ".", in code page 437 (a name
// in UTF-8 is converted, other bytes are taken as code page 437 already), control codes
// made '_'.
std::string titleFromFileName(const std::string& fileName);
