// The whole program driven by an arbitrary key script: it never fails, every screen it
// shows passes the storm host's checks, a hang-up rescues the work, and the keys that
// close every panel and quit still end it. Files are written only in a scratch
// directory: no key of the script is '/'.
//
// Script bytes: 0x01..0x7F a key with that code ('/' becomes '\'); 0x00 and the next
// byte a key with that code (0x80..0xFF, the CP437 characters); 0x80..0xEF one of the
// keys without a code (function, cursor, Alt keys); 0xF0..0xFD a pause of 0.3 s per
// step; 0xFE a hang-up; 0xFF the end of the script.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/recovery.h"
#include "app/run_program.h"
#include "key_storm.h"
#include "model/editor_state.h"
#include "scratch_dir.h"
#include "storm_host.h"

namespace {

ScratchDir scratch;
std::vector<KeyCode> extendedKeys;

void require(bool condition) {
    if (!condition) std::abort();
}

KeyCode withoutSlash(int code) {
    return static_cast<KeyCode>(code == '/' ? '\\' : code);
}

// Queues the script; returns true when it ends in a hang-up.
bool queueScript(ScriptHost& host, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == 0x00) {
            if (++i < size && data[i] != 0) host.key(withoutSlash(data[i]));
        } else if (b < 0x80) {
            host.key(withoutSlash(b));
        } else if (b < 0xF0) {
            host.key(extendedKeys[(b - 0x80) % extendedKeys.size()]);
        } else if (b < 0xFE) {
            host.pause((b - 0xEF) * 300);
        } else if (b == 0xFE) {
            host.hangUp();
            return true;
        } else {
            break;
        }
    }
    for (KeyCode k : settleAndQuit()) host.key(k);
    return false;
}

std::vector<std::uint8_t> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rescue wrote the work screen as seen (and the input-field colour) beside the file.
void checkRescue() {
    const std::string& report = rescueReport();
    const std::string marker = "saved in \"";
    const std::size_t at = report.find(marker);
    if (at == std::string::npos) return;
    std::vector<std::uint8_t> expected;
    const ScreenBytes image = workScreenAsSeen();
    expected.assign(image.begin(), image.end());
    if (editorState.inputFieldColor != 0) expected.push_back(editorState.inputFieldColor & 0xFF);
    // The name runs to the closing quote at the end: it may hold quotes of its own.
    const std::size_t from = at + marker.size();
    const std::string name = report.substr(from, report.size() - 2 - from);
    if (name.find('\\') != std::string::npos) return;  // shown escaped: not the raw name
    require(readFile(name) == expected);
}

// Nothing but the run's own directory may appear in the scratch directory.
void checkNothingOutside() {
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        require(entry.path().filename() == "run");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!scratch.make()) std::abort();
    for (KeyCode k : everyKnownKey()) {
        if (k > 0xFF) extendedKeys.push_back(k);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch.freshRun();
    StormHost host;
    const bool hangsUp = queueScript(host, data, size);
    const int code = runProgram({}, host);
    if (!host.fault.empty()) {
        std::fprintf(stderr, "fault: %s\n", host.fault.c_str());
        std::abort();
    }
    if (hangsUp) {
        require(code == ScriptHost::hangUpCode || code == 0);  // or quit before it
        checkRescue();
    } else {
        if (code != 0) std::fprintf(stderr, "the program did not quit: %d\n", code);
        require(code == 0);
    }
    checkNothingOutside();
    return 0;
}
