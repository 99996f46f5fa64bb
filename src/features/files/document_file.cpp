/*
 * Turns a file's bytes into a document by picking the reader that suits them. loadDocumentFile
 * opens and checks the file, readDocumentFile gathers its bytes and readDocument chooses, so the
 * choice itself works on memory alone. The SAUCE record is looked up once, at the start; it then
 * steers the choice and gives the readers the width, the look and the end of the art. The order of
 * the tests in readDocument settles files that fit several kinds.
 */
#include "features/files/document_file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/path_parts.h"
#include "console/utf8.h"
#include "features/files/ansi_reader.h"
#include "features/files/sauce.h"
#include "features/files/xbin.h"

namespace {

// The most of a file that is read: far more than the tallest document's ANSI art needs.
constexpr std::size_t readLimit = std::size_t{64} << 20;
constexpr Cell plainBlank = 0x0720;
constexpr std::size_t rowBytes = screenCols * 2;

// How the record asks the art to be shown. Without a record, 9-pixel cells as the PC's
// text mode has them.
DocumentLook lookFrom(const std::optional<SauceInfo>& sauce) {
    DocumentLook look;
    if (!sauce) return look;
    look.iceColors = (sauce->flags & sauce::iceColors) != 0;
    look.nineDotCells = (sauce->flags & sauce::letterSpacing) == sauce::nineDotCells;
    look.fontName = sauce->fontName;
    return look;
}

// Cuts the record off so that it is not drawn as art; dataLimit must not exceed the file's size,
// as first() requires.
std::span<const std::uint8_t> artData(std::span<const std::uint8_t> file,
                                      const std::optional<SauceInfo>& sauce) {
    return sauce ? file.first(static_cast<std::size_t>(sauce->dataLimit)) : file;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool startsWithMark(std::span<const std::uint8_t> data) {
    // The size test must come first: std::equal reads three bytes whatever data holds.
    return data.size() >= 3 && std::equal(byteOrderMark.begin(), byteOrderMark.end(), data.begin());
}

// Well-formed UTF-8 (up to the EOF byte) with at least one character beyond ASCII.
bool isUtf8Text(std::span<const std::uint8_t> data) {
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    text = text.substr(0, text.find(static_cast<char>(sauceEofByte)));
    bool beyondAscii = false;
    while (!text.empty()) {
        const Utf8Char next = decodeUtf8(text);
        if (next.length == 0) return false;
        beyondAscii = beyondAscii || next.code >= 0x80;
        text.remove_prefix(next.length);
    }
    return beyondAscii;
}

LoadedDocument readAnsi(std::span<const std::uint8_t> data, const std::optional<SauceInfo>& sauce,
                        DocumentSource source) {
    AnsiReading reading;
    if (sauce && sauce->dataType == sauce::character && sauce->width > 0) {
        reading.width = sauce->width;
    }
    if (source == DocumentSource::text) {
        reading.textFile = true;
        reading.utf8 = startsWithMark(data) || isUtf8Text(data);
        if (startsWithMark(data)) data = data.subspan(byteOrderMark.size());
    }
    const AnsiDecoder decoder = decodeAnsi(data, reading);
    LoadedDocument loaded;
    loaded.source = source;
    loaded.document = decoder.document();
    loaded.document.look = lookFrom(sauce);
    // Either the record or the art itself can ask for bright backgrounds. This must follow
    // lookFrom, whose result replaces the whole look.
    loaded.document.look.iceColors =
        loaded.document.look.iceColors || decoder.wantsBrightBackgrounds();
    // Filled by position: rowsPastLimit, then columnsDropped; the other notes stay false.
    loaded.notes = {decoder.rowsPastLimit(), decoder.droppedColumns()};
    return loaded;
}

// Character and attribute pairs, width cells a row; columns from 80 on are cut off.
LoadedDocument readBinaryText(std::span<const std::uint8_t> data,
                              const std::optional<SauceInfo>& sauce) {
    int width = screenCols;
    if (sauce && sauce->dataType == sauce::binaryText) {
        // The record's width comes first, then twice its file type (40 gives 80 columns), then
        // 160.
        width = sauce->width > 0 ? sauce->width : sauce->fileType > 0 ? sauce->fileType * 2 : 160;
    }
    // The EOF byte in front of the record is not a cell's.
    if (sauce && !data.empty() && data.back() == sauceEofByte && data.size() % 2 == 1) {
        // Cells take two bytes, so an odd size shows the byte to be extra; with an even size it
        // stays, as a cell's attribute.
        data = data.first(data.size() - 1);
    }
    const std::size_t sourceRow = static_cast<std::size_t>(width) * 2;
    // Rounds up, with at least one row for an empty file: at 80 columns a row is 160 bytes, so
    // 4000 bytes give 25 rows and 4001 give 26.
    const std::size_t rows = std::max<std::size_t>(1, (data.size() + sourceRow - 1) / sourceRow);
    LoadedDocument loaded;
    loaded.source = DocumentSource::binaryText;
    loaded.notes.rowsPastLimit = rows > static_cast<std::size_t>(documentMaxRows);
    loaded.notes.columnsDropped = std::max(0, width - screenCols);
    loaded.document = Document::filled(static_cast<int>(rows), plainBlank);
    // A 160-column source has rows of 320 bytes, of which 160 are kept; a 40-column one fills 80
    // bytes and leaves the rest of the row blank.
    const std::size_t kept = std::min<std::size_t>(sourceRow, rowBytes);
    for (int row = 0; row < loaded.document.rows(); ++row) {
        const std::size_t from = row * sourceRow;
        // The inner min keeps the unsigned subtraction from wrapping. With 170 bytes at 80
        // columns, row 1 starts at 160 and copies 10.
        const std::size_t length = std::min(kept, data.size() - std::min(data.size(), from));
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from), length,
                    loaded.document.bytes.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    loaded.document.look = lookFrom(sauce);
    return loaded;
}

LoadedDocument readScreenImage(std::span<const std::uint8_t> file,
                               const std::optional<SauceInfo>& sauce) {
    LoadedDocument loaded;
    loaded.document = Document::filled(screenRows, plainBlank);
    // A short file fills only the front; an odd length leaves the last half-read cell
    // with the attribute already there.
    const std::size_t cells = std::min<std::size_t>(file.size(), screenBytes);
    std::copy_n(file.begin(), cells, loaded.document.bytes.begin());
    // Counting from 0, byte 4000 is the first after the cells. An EOF byte there is still taken as
    // a colour when no record was found.
    if (file.size() > screenBytes && !(file[screenBytes] == sauceEofByte && sauce)) {
        loaded.inputFieldColor = file[screenBytes];
    }
    return loaded;
}

bool isTextName(const std::string& name) {
    for (const char* ext : {"txt", "asc", "nfo", "diz"}) {
        if (hasExtension(name, ext)) return true;
    }
    return false;
}

}  // namespace

// Compares all that follows the ".", so "a.txt2" does not count as "txt"; a name without a "."
// matches nothing.
bool hasExtension(const std::string& name, const char* ext) {
    const std::size_t dot = extensionDot(name);
    return dot != std::string::npos && ::strcasecmp(name.c_str() + dot + 1, ext) == 0;
}

LoadedDocument readDocument(std::span<const std::uint8_t> file, const std::string& name) {
    const std::optional<SauceInfo> sauce = findSauce(file, file.size());
    // Tested first, so that the signature outweighs the name: XBin data in a .txt file still goes
    // to readXbin.
    if (isXbin(file) || hasExtension(name, "xb")) {
        LoadedDocument loaded;
        // Its header says how many cells it holds: a record after them is passed over.
        readXbin(file, loaded);
        return loaded;
    }
    const std::uint64_t size = file.size();
    // Up to 4001 bytes the file may be a screen image with its colour byte, so the mark alone does
    // not make it ANSI art.
    const bool markedAsText = sauce && sauce->dataType == sauce::character &&
                              size > static_cast<std::uint64_t>(screenBytes) + 1;
    if (isTextName(name)) return readAnsi(artData(file, sauce), sauce, DocumentSource::text);
    if (hasExtension(name, "ans") || markedAsText) {
        return readAnsi(artData(file, sauce), sauce, DocumentSource::ansi);
    }
    const bool markedAsBinary = sauce && sauce->dataType == sauce::binaryText;
    // A .bin of 4001 bytes falls through to readScreenImage, which can take its last byte as the
    // colour; a BinaryText record overrides that.
    if (markedAsBinary || (hasExtension(name, "bin") && size != screenBytes + 1)) {
        return readBinaryText(artData(file, sauce), sauce);
    }
    return readScreenImage(file, sauce);
}

LoadedDocument readDocumentFile(std::FILE* file, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    std::fseek(file, 0, SEEK_SET);
    std::uint8_t chunk[65536];
    while (bytes.size() < readLimit) {
        const std::size_t want = std::min(sizeof chunk, readLimit - bytes.size());
        const std::size_t got = std::fread(chunk, 1, want, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < want) break;
    }
    return readDocument(bytes, name);
}

bool loadDocumentFile(const std::string& name, LoadedDocument& loaded, std::string& reason) {
    // A FIFO or a device could block; the check comes before any read.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asks the open descriptor, not the name, so the file checked is the one read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, 0);
    // Once this succeeds, fclose closes the descriptor too; only when it fails is the descriptor
    // closed by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    loaded = readDocumentFile(file, name);
    std::fclose(file);
    reason = loaded.refused;
    return loaded.refused.empty();
}
