/*
 * Turns the work into the bytes of a recovery copy and back. Encoding lays the rows one after
 * another into a single static buffer, taking those on view from the screen image, then adds a
 * colour byte or a SAUCE trailer depending on the height. The result points into that buffer, so
 * it is good only until the next encoding. Decoding looks for a SAUCE record first and otherwise
 * reads the bytes as a plain screen image.
 */
#include "app/recovery_copy_format.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <span>

#include "features/files/sauce.h"

namespace {

constexpr std::size_t rowBytes = screenCols * 2;
constexpr std::size_t commentLine = 64;
constexpr char fieldComment[] = "KELVASTRUM INPUT FIELD COLOUR ";

// Every encoding goes here: there is no allocating in a crash handler.
std::uint8_t encoded[documentMaxRows * rowBytes + 1 + 5 + commentLine + sauceRecordSize];

// Does not check for room: encoded is sized for documentMaxRows rows and the longest trailer, so
// callers must stay within that.
std::size_t put(std::size_t at, const void* bytes, std::size_t count) {
    std::memcpy(encoded + at, bytes, count);
    return at + count;
}

// Text longer than width is cut, and no terminator is written.
std::size_t putPadded(std::size_t at, const char* text, std::size_t width, char pad) {
    const std::size_t length = std::min(std::strlen(text), width);
    std::memcpy(encoded + at, text, length);
    std::memset(encoded + at + length, pad, width - length);
    return at + width;
}

// Today (UTC) as CCYYMMDD, from days since 1970 without the C library's calendar.
void dateNow(char out[9]) {
    // The shift makes day 0 the first of March of year 0, so a leap day falls at the end of its
    // counted year. 2024-02-29 is day 19782 since 1970, here 739250: era 5, dayOfEra 8765.
    long days = static_cast<long>(std::time(nullptr) / 86400) + 719468;
    const long era = days / 146097;
    const long dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing: 8765 - 6 = 8759 gives year 23, where 8765 / 365
    // would already give 24.
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March, five of them spanning 153 days: dayOfYear 365 gives mp 11, which is
    // February, and day 29.
    const long mp = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    // January and February end a counted year, so they belong to the next calendar year: 23 + 2000
    // + 1 = 2024.
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const long parts[] = {year / 1000 % 10, year / 100 % 10, year / 10 % 10, year % 10,
                          month / 10,       month % 10,      day / 10,       day % 10};
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>('0' + parts[i]);
    out[8] = '\0';
}

// The order matters to decodeRecoveryCopy: EOF byte, comment block if there is a colour, record
// last.
std::size_t putTrailer(std::size_t at, std::size_t dataBytes, const DocumentLook& look,
                       std::uint16_t inputFieldColor) {
    encoded[at++] = sauceEofByte;
    if (inputFieldColor != 0) {
        constexpr char hex[] = "0123456789ABCDEF";
        char line[commentLine + 1] = {};
        std::strcpy(line, fieldComment);
        const std::size_t end = std::strlen(line);
        // The digits replace the terminator; the zeros left behind them end the text again for
        // putPadded.
        line[end] = hex[(inputFieldColor >> 4) & 0x0F];
        line[end + 1] = hex[inputFieldColor & 0x0F];
        at = put(at, "COMNT", 5);
        at = putPadded(at, line, commentLine, ' ');
    }
    char date[9];
    dateNow(date);
    SauceRecord record;
    record.title = "unsaved work";
    record.date = date;
    record.fileSize = static_cast<std::uint32_t>(dataBytes);
    record.dataType = sauce::binaryText;
    // BinaryText records its width halved: 80 columns are stored as 40.
    record.fileType = screenCols / 2;
    record.comments = inputFieldColor != 0 ? 1 : 0;
    record.flags = sauceFlags(look);
    record.fontName = look.fontName.empty() ? "IBM VGA" : look.fontName.c_str();
    writeSauceRecord(encoded + at, record);
    return at + sauceRecordSize;
}

// FNV-1a, 64 bits.
std::uint64_t digestOf(const std::uint8_t* bytes, std::size_t length) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour named by the comment line at at, or 0.
std::uint16_t fieldColorIn(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::size_t prefix = std::strlen(fieldComment);
    // The whole prefix and both digits must be there before anything is compared or read.
    if (at + 5 + prefix + 2 > bytes.size()) return 0;
    if (std::memcmp(bytes.data() + at, "COMNT", 5) != 0) return 0;
    if (std::memcmp(bytes.data() + at + 5, fieldComment, prefix) != 0) return 0;
    const int high = hexValue(static_cast<char>(bytes[at + 5 + prefix]));
    const int low = hexValue(static_cast<char>(bytes[at + 5 + prefix + 1]));
    return high < 0 || low < 0 ? 0 : static_cast<std::uint16_t>(high * 16 + low);
}

}  // namespace

WorkBytes encodeRecoveryCopy(const Document& document, int viewTop, const ScreenBytes& view,
                             std::uint16_t inputFieldColor) {
    // A view reaching past the last row makes the copy taller: 30 rows with viewTop 10 give 35.
    const int rows = std::max(document.rows(), viewTop + screenRows);
    std::size_t at = 0;
    for (int row = 0; row < rows; ++row) {
        const bool onView = row >= viewTop && row < viewTop + screenRows;
        const std::uint8_t* from = onView ? view.data() + (row - viewTop) * rowBytes
                                          : document.bytes.data() + row * rowBytes;
        at = put(at, from, rowBytes);
    }
    if (rows <= screenRows) {
        // No marker is needed: one byte beyond the 4000 is itself the sign of a colour.
        if (inputFieldColor != 0) encoded[at++] = static_cast<std::uint8_t>(inputFieldColor & 0xFF);
    } else {
        at = putTrailer(at, at, document.look, inputFieldColor);
    }
    return WorkBytes{encoded, at, digestOf(encoded, at)};
}

std::uint64_t workDigest(const std::uint8_t* bytes, std::size_t length) {
    return digestOf(bytes, length);
}

bool decodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, Document& document,
                        std::uint16_t& inputFieldColor) {
    if (bytes.empty()) return false;
    // Room for the record and the longest comment block, 255 lines, or the whole file when it is
    // shorter.
    const std::size_t tailSize =
        std::min<std::size_t>(bytes.size(), sauceRecordSize + 5 + 255 * 64);
    const std::optional<SauceInfo> record =
        findSauce(std::span<const std::uint8_t>(bytes.data() + bytes.size() - tailSize, tailSize),
                  bytes.size());
    // dataLimit counts the EOF byte, so it must be at least 1 for the subtraction below.
    if (record && record->dataType == sauce::binaryText && record->dataLimit > 0 &&
        record->dataLimit <= bytes.size()) {
        // Every row before the EOF byte.
        const std::size_t dataBytes = static_cast<std::size_t>(record->dataLimit) - 1;
        // A partly filled last row counts as a row: 8010 bytes give 51 rows, the rest of the last
        // one staying blank.
        const int rows = static_cast<int>(
            std::min<std::size_t>((dataBytes + rowBytes - 1) / rowBytes, documentMaxRows));
        document = Document::filled(std::max(rows, screenRows), 0x0720);
        std::copy_n(bytes.begin(), std::min(dataBytes, document.bytes.size()),
                    document.bytes.begin());
        inputFieldColor = fieldColorIn(bytes, static_cast<std::size_t>(record->dataLimit));
        return true;
    }
    // A short copy fills the front of a blank screen, as a short screen image does.
    document = Document::filled(screenRows, 0x0720);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), screenBytes),
                document.bytes.begin());
    // A copy of 4001 bytes has its colour at index 4000; one of 4000 or fewer has none.
    inputFieldColor = bytes.size() > screenBytes ? bytes[screenBytes] : 0;
    return true;
}
