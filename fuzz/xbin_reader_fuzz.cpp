// Any bytes after an XBin signature: the reader never crashes or hangs and gives the
// same document every time, and what it reads comes back cell for cell, iCE flag and
// all, through the XBin file the program writes of it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "features/files/document_file.h"
#include "features/files/screen_export.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string file = "XBIN\x1a";
    file.append(reinterpret_cast<const char*>(data), size);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                                              file.size());
    const LoadedDocument once = readDocument(bytes, "art.xb");
    require(once.source == DocumentSource::xbin);
    require(once.document.rows() >= 1 && once.document.rows() <= documentMaxRows);
    require(readDocument(bytes, "art.xb").document.bytes == once.document.bytes);
    if (!once.refused.empty()) return 0;

    ExportedScreen xbin;
    require(encodeDocument(ExportFormat::xbin, once.document, 0, "back.xb", xbin));
    const std::span<const std::uint8_t> written(
        reinterpret_cast<const std::uint8_t*>(xbin.bytes.data()), xbin.bytes.size());
    const LoadedDocument back = readDocument(written, "back.xb");
    require(back.refused.empty());
    require(back.document.bytes == once.document.bytes);
    require(back.document.look.iceColors == once.document.look.iceColors);
    return 0;
}
