// Any bytes as a screen image named on the command line: the load never fails the
// program, the display shows what was read, and saving it again from the menu gives
// back the bytes the rules say. (Bytes that end in a SAUCE record follow the art-file
// rules instead: byte 4000 is no colour when it is the EOF byte, a record that marks
// text makes a longer file an ANSI file, and one that marks BinaryText a BinaryText
// file; bytes that begin with XBin's signature are an XBin file.)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/run_program.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/script_host.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

ScratchDir scratch;

void require(bool condition) {
    if (!condition) std::abort();
}

Bytes readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The copy after reading: 0x0720 cells, then the file's first 4000 bytes.
Bytes expectedCopy(const std::uint8_t* data, std::size_t size) {
    Bytes copy;
    for (int i = 0; i < screenRows * screenCols; ++i) copy.insert(copy.end(), {0x20, 0x07});
    for (std::size_t i = 0; i < size && i < copy.size(); ++i) copy[i] = data[i];
    return copy;
}

bool blankCellOccursOrIsDefault() {
    if (blankCell() == 0x0720) return true;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (copyCellAt(row, col) == blankCell()) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!scratch.make()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch.freshRun();
    writeFile("in.scr", data, size);
    const Bytes copy = expectedCopy(data, size);
    const bool endsWithSauce = size >= 128 && std::memcmp(data + size - 128, "SAUCE00", 7) == 0;
    const std::uint8_t dataType = endsWithSauce ? data[size - 128 + 94] : 0;
    const bool ansi = dataType == 1 && size > 4001;
    const bool binaryText = dataType == 5;  // read as BinaryText whatever its name
    const bool xbin = size >= 5 && std::memcmp(data, "XBIN\x1A", 5) == 0;
    if (ansi || binaryText || xbin) {
        // Art, not a screen image: the readers' own targets check the drawing.
        ScriptHost drawn;
        require(runProgram({"in.scr"}, drawn) == ScriptHost::stoppedCode);
        return 0;
    }
    const bool colourTaken = size > 4000 && !(data[4000] == 0x1A && endsWithSauce);

    ScriptHost shown;  // stops in the editor, right after the load
    require(runProgram({"in.scr"}, shown) == ScriptHost::stoppedCode);
    require(std::equal(copy.begin(), copy.end(), workScreenCopy.begin()));
    require(std::equal(copy.begin(), copy.begin() + 24 * 160, displayMemoryBytes()));
    require(editorState.inputFieldColor == (colourTaken ? data[4000] : 0));
    require(blankCellOccursOrIsDefault());

    ScriptHost saved;  // F10, S, Enter keeps the offered name: the file is written back
    saved.keys({keys::f10, 'S', keys::enter});
    require(runProgram({"in.scr"}, saved) == ScriptHost::stoppedCode);
    Bytes expected = copy;
    if (colourTaken && data[4000] != 0) expected.push_back(data[4000]);
    require(readFile("in.scr") == expected);
    return 0;
}
