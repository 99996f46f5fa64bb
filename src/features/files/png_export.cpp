#include "features/files/png_export.h"

#include <ansilove.h>

#include <vector>

namespace {

std::string reason(ansilove_ctx& context) {
    const char* text = ansilove_error(&context);
    return text != nullptr ? text : "the picture could not be drawn";
}

}  // namespace

bool pngFromScreen(const std::array<std::uint8_t, screenBytes>& screen, std::string& png,
                   std::string& error) {
    // Bit 7 goes: blink is shown in its visible phase, and the library would take a set
    // bit 7 over black for a dark grey background.
    std::vector<std::uint8_t> cells(screen.begin(), screen.end());
    for (std::size_t i = 1; i < cells.size(); i += 2) cells[i] &= 0x7F;

    ansilove_ctx context{};
    ansilove_options options{};
    if (ansilove_init(&context, &options) != 0) {
        error = reason(context);
        return false;
    }
    options.columns = screenCols;
    options.font = ANSILOVE_FONT_CP437;
    options.bits = 9;
    context.buffer = cells.data();
    context.length = cells.size();
    const bool drawn = ansilove_binary(&context, &options) == 0;
    if (drawn) {
        png.assign(reinterpret_cast<const char*>(context.png.buffer),
                   static_cast<std::size_t>(context.png.length));
    } else {
        error = reason(context);
    }
    // The buffer is ours; the library frees the picture it made.
    context.buffer = nullptr;
    context.maplen = 0;
    ansilove_clean(&context);
    return drawn;
}
