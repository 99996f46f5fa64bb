/*
 * Packs a title, a date, a size and a document's look into the fixed 128-byte record, and finds
 * such a record again in a file's last bytes. sauceTrailer points a SauceRecord at the texts of a
 * SauceFields and passes it to writeSauceRecord, which lays the fields down in order through
 * putField and putNumber. findSauce reads the same layout by fixed offsets, so a change to a
 * field's place or width has to be made on both sides.
 */
#include "features/files/sauce.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "console/cp437_glyphs.h"
#include "console/path_parts.h"
#include "console/utf8.h"

namespace {

constexpr std::size_t titleSize = 35;
constexpr std::size_t fontNameSize = 22;
constexpr std::size_t commentLineSize = 64;
// The ID and its two version digits are one string, so findSauce also passes over a record of
// another version.
constexpr char recordId[] = "SAUCE00";
constexpr char commentId[] = "COMNT";

// Copies text into the field of size bytes at out, cut there or padded with pad.
std::uint8_t* putField(std::uint8_t* out, const char* text, std::size_t size, char pad) {
    // strnlen stops at size, so a longer text is never read past the field. No terminator is
    // written: a text that fills the field ends at its last byte.
    const std::size_t length = strnlen(text, size);
    std::memcpy(out, text, length);
    std::memset(out + length, pad, size - length);
    return out + size;
}

// Writes the low byte first whatever the machine's own order: 4000 (0x0FA0) in two bytes becomes
// A0 0F.
std::uint8_t* putNumber(std::uint8_t* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *out++ = static_cast<std::uint8_t>(value >> (8 * i) & 0xFF);
    return out;
}

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* id) {
    const std::size_t length = std::strlen(id);
    return offset + length <= bytes.size() && std::memcmp(bytes.data() + offset, id, length) == 0;
}

// The code points of a text when it is well-formed UTF-8 with at least one character
// beyond ASCII; otherwise nothing.
std::optional<std::vector<char32_t>> utf8CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    bool beyondAscii = false;
    for (std::string_view rest = text; !rest.empty();) {
        const Utf8Char next = decodeUtf8(rest);
        // A length of 0 marks bytes that do not decode; going on with it would remove nothing from
        // rest and loop forever.
        if (next.length == 0) return std::nullopt;
        beyondAscii = beyondAscii || next.length > 1;
        points.push_back(next.code);
        rest.remove_prefix(next.length);
    }
    if (!beyondAscii) return std::nullopt;
    return points;
}

}  // namespace

std::uint8_t sauceFlags(const DocumentLook& look) {
    // One of the two spacing bits is set in either case; ice colors with nine-dot cells give 0x01
    // | 0x04 = 0x05.
    return static_cast<std::uint8_t>(
        (look.iceColors ? sauce::iceColors : 0) |
        (look.nineDotCells ? sauce::nineDotCells : sauce::eightDotCells));
}

void setSauceLook(SauceFields& fields, const DocumentLook& look) {
    fields.flags = sauceFlags(look);
    fields.fontName = look.fontName.empty() ? "IBM VGA" : look.fontName;
}

void writeSauceRecord(std::uint8_t* out, const SauceRecord& record) {
    // The widths must add up to the offsets findSauce uses: 7 + 35 + 40 + 8 + 4 puts the data type
    // at 94, and the font name runs from 106 to the end at 128.
    out = putField(out, recordId, 7, ' ');
    out = putField(out, record.title, titleSize, ' ');
    out = putField(out, "", 40, ' ');  // author and group
    out = putField(out, record.date, 8, ' ');
    out = putNumber(out, record.fileSize, 4);
    *out++ = record.dataType;
    *out++ = record.fileType;
    out = putNumber(out, record.width, 2);
    out = putNumber(out, record.lines, 2);
    out = putNumber(out, 0, 4);  // TInfo3, TInfo4
    *out++ = record.comments;
    *out++ = record.flags;
    // Padded with zeros where the other texts take spaces, because findSauce reads the name up to
    // its first zero and would take spaces as part of it.
    putField(out, record.fontName, fontNameSize, '\0');
}

std::string sauceTrailer(const SauceFields& fields) {
    // Holds only pointers into fields, which is enough because the bytes are written before this
    // function returns.
    SauceRecord record;
    record.title = fields.title.c_str();
    record.date = fields.date.c_str();
    record.fileSize = fields.fileSize;
    record.dataType = fields.dataType;
    record.fileType = fields.fileType;
    record.width = fields.width;
    record.lines = fields.lines;
    record.flags = fields.flags;
    record.fontName = fields.fontName.c_str();
    std::uint8_t bytes[sauceRecordSize];
    writeSauceRecord(bytes, record);
    std::string out(1, static_cast<char>(sauceEofByte));
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return out;
}

std::optional<SauceInfo> findSauce(std::span<const std::uint8_t> tail, std::uint64_t fileSize) {
    // A tail longer than the file contradicts itself; turning it away also keeps the subtractions
    // for dataLimit below from wrapping around.
    if (tail.size() < sauceRecordSize || tail.size() > fileSize) return std::nullopt;
    const std::size_t at = tail.size() - sauceRecordSize;
    if (!startsWith(tail, at, recordId)) return std::nullopt;
    SauceInfo info;
    info.dataType = tail[at + 94];
    info.fileType = tail[at + 95];
    info.flags = tail[at + 105];
    info.width = static_cast<std::uint16_t>(tail[at + 96] | tail[at + 97] << 8);
    info.lines = static_cast<std::uint16_t>(tail[at + 98] | tail[at + 99] << 8);
    // A name of the full 22 bytes has no zero after it, so the index bound ends the loop as well.
    for (std::size_t i = at + 106; i < at + 106 + fontNameSize && tail[i] != 0; ++i) {
        info.fontName += static_cast<char>(tail[i]);
    }
    info.dataLimit = fileSize - sauceRecordSize;
    const std::size_t comments = tail[at + 104];
    // Two comment lines make a block of 5 + 2 * 64 = 133 bytes. The test against at comes before
    // the subtraction, which is unsigned and would wrap; a block that is missing or not wholly in
    // the tail leaves dataLimit at the record. An EOF byte before either still lies inside the
    // limit.
    const std::size_t block = 5 + comments * commentLineSize;
    if (comments > 0 && block <= at && startsWith(tail, at - block, commentId)) {
        info.dataLimit -= block;
    }
    return info;
}

std::string sauceDate() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    const long long given = epoch != nullptr ? std::strtoll(epoch, &end, 10) : 0;
    // Takes the variable only when all of it is a number that is not negative; an empty value or
    // one like "12x" falls back to the local date.
    if (epoch != nullptr && *epoch != '\0' && *end == '\0' && given >= 0) {
        now = static_cast<std::time_t>(given);
        gmtime_r(&now, &parts);
    } else {
        localtime_r(&now, &parts);
    }
    // Eight digits and the terminator; a year that needs more than four digits does not fit, and
    // strftime then returns 0.
    char date[9];
    if (std::strftime(date, sizeof date, "%Y%m%d", &parts) == 0) return "00000000";
    return date;
}

std::string titleFromFileName(const std::string& fileName) {
    std::string part(lastPart(fileName, "/\\"));
    const std::size_t dot = extensionDot(part);
    if (dot != std::string::npos) part.resize(dot);
    std::string title;
    if (auto points = utf8CodePoints(part)) {
        for (char32_t point : *points) {
            const int byte = unicodeToCp437(point);
            title += byte < 0 ? '?' : static_cast<char>(byte);
        }
    } else {
        title = part;
    }
    // Runs after the conversion, so a character whose converted code lies below 0x20 is caught
    // too. The cast matters where char is signed: bytes from 0x80 up would be negative and all
    // turn into '_'.
    for (char& c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '_';
    }
    return title;
}
