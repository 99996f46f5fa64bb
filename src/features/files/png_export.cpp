#include "features/files/png_export.h"

#include <ansilove.h>
#include <dlfcn.h>

#include <vector>

namespace {

// libansilove (and the image libraries under it) is loaded on the first picture, not at
// start: the editor starts without mapping some twenty libraries it rarely needs.
struct Ansilove {
    decltype(&ansilove_init) init = nullptr;
    decltype(&ansilove_binary) binary = nullptr;
    decltype(&ansilove_error) error = nullptr;
    decltype(&ansilove_clean) clean = nullptr;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library's functions, or nullptr with the reason in error.
const Ansilove* loadAnsilove(std::string& error) {
    static Ansilove library;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* handle = dlopen("libansilove.so.1", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr || !find(handle, "ansilove_init", library.init) ||
            !find(handle, "ansilove_binary", library.binary) ||
            !find(handle, "ansilove_error", library.error) ||
            !find(handle, "ansilove_clean", library.clean)) {
            const char* why = dlerror();
            failure = std::string("libansilove could not be loaded: ") +
                      (why != nullptr ? why : "a function is missing");
        }
    }
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    return &library;
}

std::string reason(const Ansilove& library, ansilove_ctx& context) {
    const char* text = library.error(&context);
    return text != nullptr ? text : "the picture could not be drawn";
}

}  // namespace

bool pngFromScreen(const std::array<std::uint8_t, screenBytes>& screen, std::string& png,
                   std::string& error) {
    // Bit 7 goes: blink is shown in its visible phase, and the library would take a set
    // bit 7 over black for a dark grey background.
    std::vector<std::uint8_t> cells(screen.begin(), screen.end());
    for (std::size_t i = 1; i < cells.size(); i += 2) cells[i] &= 0x7F;

    const Ansilove* library = loadAnsilove(error);
    if (library == nullptr) return false;
    ansilove_ctx context{};
    ansilove_options options{};
    if (library->init(&context, &options) != 0) {
        error = reason(*library, context);
        return false;
    }
    options.columns = screenCols;
    options.font = ANSILOVE_FONT_CP437;
    options.bits = 9;
    context.buffer = cells.data();
    context.length = cells.size();
    const bool drawn = library->binary(&context, &options) == 0;
    if (drawn) {
        png.assign(reinterpret_cast<const char*>(context.png.buffer),
                   static_cast<std::size_t>(context.png.length));
    } else {
        error = reason(*library, context);
    }
    // The buffer is ours; the library frees the picture it made.
    context.buffer = nullptr;
    context.maplen = 0;
    library->clean(&context);
    return drawn;
}
