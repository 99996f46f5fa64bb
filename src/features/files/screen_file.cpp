/*
 * Reads a screen from a file that is either a raw cell image or ANSI art. loadScreenFile opens and
 * checks the file, fills the cells with blanks and hands over to readScreenFile, which also serves
 * callers with a file already open. That looks for a SAUCE record at the end first, because the
 * record helps to choose the reader and sets where ANSI data stops. The search moves the file
 * position, so it has to return to the start before either reader runs.
 */
#include "features/files/screen_file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "features/files/ansi_reader.h"
#include "features/files/sauce.h"

namespace {

// The largest comment block a record can announce, and the record.
constexpr std::size_t sauceTailMax = sauceRecordSize + 5 + 255 * 64;
constexpr std::size_t chunkSize = 65536;

// A size that cannot be had counts as 0: no SAUCE record is then looked for, and an ANSI file
// decodes nothing.
std::uint64_t sizeOf(std::FILE* file) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || info.st_size < 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

// The record at the end of the file, if any; the file is left at its start.
std::optional<SauceInfo> sauceOf(std::FILE* file, std::uint64_t size) {
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, sauceTailMax));
    std::optional<SauceInfo> found;
    std::vector<std::uint8_t> tail(length);
    if (length >= sauceRecordSize &&
        std::fseek(file, static_cast<long>(size - length), SEEK_SET) == 0 &&
        std::fread(tail.data(), 1, length, file) == length) {
        found = findSauce(tail, size);
    }
    // Done after a failed search too, since both readers start from byte 0.
    std::fseek(file, 0, SEEK_SET);
    return found;
}

ScreenFileNotes readAnsi(std::FILE* file, std::uint64_t limit, ScreenBytes& screen) {
    AnsiDecoder decoder;
    std::vector<std::uint8_t> chunk(chunkSize);
    std::uint64_t left = limit;
    bool going = true;
    while (going && left > 0) {
        // The limit is never passed: 70000 bytes are read as 65536 and then 4464.
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunkSize));
        const std::size_t got = std::fread(chunk.data(), 1, want, file);
        for (std::size_t i = 0; going && i < got; ++i) going = decoder.feed(chunk[i]);
        // A short read is the end of the file or an error; the bytes it did give have already been
        // decoded.
        if (got < want) break;
        left -= got;
    }
    screen = decoder.screen();
    return {decoder.droppedRows()};
}

}  // namespace

bool hasExtension(const std::string& name, const char* ext) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return ::strcasecmp(name.c_str() + dot + 1, ext) == 0;
}

ScreenFileNotes readScreenFile(std::FILE* file, const std::string& name, ScreenBytes& screen,
                               std::uint16_t& inputFieldColor) {
    const std::uint64_t size = sizeOf(file);
    const std::optional<SauceInfo> sauce = sauceOf(file, size);
    // 4001 bytes is an image with its colour byte, so a file up to that size needs the .ans name
    // to be read as ANSI.
    const bool markedAsText = sauce && sauce->dataType == sauce::character &&
                              size > static_cast<std::uint64_t>(screenBytes) + 1;
    if (hasExtension(name, "ans") || markedAsText) {
        return readAnsi(file, sauce ? sauce->dataLimit : size, screen);
    }
    // A short file fills only the front; an odd length leaves the last half-read cell
    // with the attribute already there.
    std::fread(screen.data(), 1, screen.size(), file);
    const int colour = std::fgetc(file);
    // After a short file this is EOF and the caller's colour stays. The EOF byte is skipped only
    // if a record was found; without one the same value is a colour.
    if (colour != EOF && !(colour == sauceEofByte && sauce)) {
        inputFieldColor = static_cast<std::uint16_t>(colour);
    }
    return {};
}

bool loadScreenFile(const std::string& name, LoadedScreen& loaded, std::string& reason) {
    // A FIFO or a device could block; the check comes before any read.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // Zeroed so that the S_ISDIR test below is false, not undefined, when fstat fails.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, 0);
    // From here the stream owns the descriptor and fclose closes it; if fdopen fails, it must be
    // closed by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    for (std::size_t i = 0; i < loaded.cells.size(); i += 2) {
        loaded.cells[i] = ' ';
        loaded.cells[i + 1] = 0x07;
    }
    loaded.notes = readScreenFile(file, name, loaded.cells, loaded.inputFieldColor);
    std::fclose(file);
    return true;
}
