// kelvastrum-png: draws a screen's 4000 bytes (standard input) as a PNG picture
// (standard output) with libansilove. The editor runs it for each picture, so the
// editor itself needs neither libansilove nor the image libraries under it, and stays a
// small static program that starts at once.
#include <ansilove.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t screenBytes = 4000;
constexpr int screenCols = 80;

bool readAll(std::vector<std::uint8_t>& cells) {
    cells.resize(screenBytes);
    std::size_t got = 0;
    while (got < screenBytes) {
        const ssize_t n = read(STDIN_FILENO, cells.data() + got, screenBytes - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(const std::uint8_t* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, bytes, length);
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

int fail(ansilove_ctx& context, const char* fallback) {
    const char* text = ansilove_error(&context);
    std::fprintf(stderr, "%s\n", text != nullptr ? text : fallback);
    return 1;
}

}  // namespace

int main() {
    std::vector<std::uint8_t> cells;
    if (!readAll(cells)) {
        std::fputs("the screen's 4000 bytes did not arrive\n", stderr);
        return 1;
    }
    // Bit 7 goes: blink is shown in its visible phase, and the library would take a set
    // bit 7 over black for a dark grey background.
    for (std::size_t i = 1; i < cells.size(); i += 2) cells[i] &= 0x7F;

    ansilove_ctx context{};
    ansilove_options options{};
    if (ansilove_init(&context, &options) != 0) return fail(context, "libansilove failed");
    options.columns = screenCols;
    options.font = ANSILOVE_FONT_CP437;
    options.bits = 9;
    context.buffer = cells.data();
    context.length = cells.size();
    if (ansilove_binary(&context, &options) != 0)
        return fail(context, "the picture could not be drawn");
    const bool written = writeAll(context.png.buffer, static_cast<std::size_t>(context.png.length));
    // The buffer is ours; the library frees the picture it made.
    context.buffer = nullptr;
    context.maplen = 0;
    ansilove_clean(&context);
    return written ? 0 : 1;
}
