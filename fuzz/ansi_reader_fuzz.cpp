// Any bytes as an ANSI-art file: the reader never crashes or hangs, reads the same
// screen from the file as from the bytes at once (up to the SAUCE record's comments),
// and gives the same screen every time. Bytes with the XBin signature are an XBin's.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "features/files/ansi_reader.h"
#include "features/files/sauce.h"
#include "features/files/screen_file.h"
#include "features/files/xbin.h"
#include "scratch_dir.h"

namespace {

ScratchDir scratch;

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!scratch.make()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch.freshRun();
    const std::span<const std::uint8_t> bytes(data, size);
    if (isXbin(bytes)) return 0;  // read as the XBin its signature says it is, whatever its name
    const auto sauce = findSauce(bytes, size);
    const std::size_t limit = sauce ? static_cast<std::size_t>(sauce->dataLimit) : size;
    // The line width a record of character data gives.
    AnsiReading reading;
    if (sauce && sauce->dataType == sauce::character && sauce->width > 0) {
        reading.width = sauce->width;
    }
    const AnsiDecoder whole = decodeAnsi(bytes.first(limit), reading);
    require(decodeAnsi(bytes.first(limit), reading).screen() == whole.screen());

    {
        std::ofstream out("in.ans", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadedScreen loaded;
    std::string reason;
    require(loadScreenFile("in.ans", loaded, reason));
    require(loaded.cells == whole.screen());
    require(loaded.notes.rowsDropped == whole.droppedRows());
    require(loaded.inputFieldColor == 0);
    return 0;
}
