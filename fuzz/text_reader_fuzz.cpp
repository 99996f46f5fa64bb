// Any bytes as a text file (.txt, .nfo; UTF-8 or code page 437 by what they hold): the
// reader never crashes or hangs, gives the same document every time, and the document
// comes back cell for cell through the ANSI-art file the program writes of it.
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
    const std::span<const std::uint8_t> bytes(data, size);
    const char* name = size % 2 == 0 ? "art.txt" : "group.nfo";
    const LoadedDocument once = readDocument(bytes, name);
    require(once.source == DocumentSource::text || once.source == DocumentSource::xbin);
    require(once.document.rows() >= 1 && once.document.rows() <= documentMaxRows);
    require(readDocument(bytes, name).document.bytes == once.document.bytes);
    if (!once.refused.empty()) return 0;

    ExportedScreen ansi;
    require(encodeDocument(ExportFormat::ansi, once.document, 0, "back.ans", ansi));
    if (ansi.blankedCells > 0) return 0;  // codes an ANSI file cannot hold as glyphs
    const std::span<const std::uint8_t> written(
        reinterpret_cast<const std::uint8_t*>(ansi.bytes.data()), ansi.bytes.size());
    const LoadedDocument back = readDocument(written, "back.ans");
    require(back.document.bytes == once.document.bytes);
    require(back.document.look.iceColors == once.document.look.iceColors);
    return 0;
}
