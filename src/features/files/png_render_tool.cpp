// kelvastrum-png: draws a document (standard input, as picture_request.h lays it out)
// as a PNG picture (standard output) with libansilove. The editor runs it for each
// picture, so the editor itself needs neither libansilove nor the image libraries
// under it, and stays a small static program that starts at once.
#include <ansilove.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "features/files/picture_request.h"

namespace {

// The most a request can be: the tallest document and the longest font name.
constexpr std::size_t requestLimit =
    picture::headerBytes + 255 + picture::maxRows * picture::rowBytes;

std::string readAll() {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= requestLimit) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) return {};
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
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

struct NamedFont {
    const char* name;
    std::uint8_t font;
};

// The SAUCE font names libansilove has a font for, as its own viewer (ansilove -S) takes
// them; any other name is drawn in IBM VGA. That viewer draws "Amiga Topaz 1" and
// "IBM VGA 855" in IBM VGA too, and "IBM VGA50 855" in code page 855's 16-line font;
// the pictures follow it.
constexpr NamedFont namedFonts[] = {
    {"IBM VGA", ANSILOVE_FONT_CP437},
    {"IBM VGA 437", ANSILOVE_FONT_CP437},
    {"IBM VGA50", ANSILOVE_FONT_CP437_80x50},
    {"IBM VGA50 437", ANSILOVE_FONT_CP437_80x50},
    {"IBM VGA 737", ANSILOVE_FONT_CP737},
    {"IBM VGA 775", ANSILOVE_FONT_CP775},
    {"IBM VGA 850", ANSILOVE_FONT_CP850},
    {"IBM VGA 852", ANSILOVE_FONT_CP852},
    {"IBM VGA50 855", ANSILOVE_FONT_CP855},
    {"IBM VGA 857", ANSILOVE_FONT_CP857},
    {"IBM VGA 860", ANSILOVE_FONT_CP860},
    {"IBM VGA 861", ANSILOVE_FONT_CP861},
    {"IBM VGA 862", ANSILOVE_FONT_CP862},
    {"IBM VGA 863", ANSILOVE_FONT_CP863},
    {"IBM VGA 865", ANSILOVE_FONT_CP865},
    {"IBM VGA 866", ANSILOVE_FONT_CP866},
    {"IBM VGA 869", ANSILOVE_FONT_CP869},
    {"Amiga MicroKnight", ANSILOVE_FONT_MICROKNIGHT},
    {"Amiga MicroKnight+", ANSILOVE_FONT_MICROKNIGHT_PLUS},
    {"Amiga mOsOul", ANSILOVE_FONT_MOSOUL},
    {"Amiga P0T-NOoDLE", ANSILOVE_FONT_POT_NOODLE},
    {"Amiga Topaz 1+", ANSILOVE_FONT_TOPAZ500_PLUS},
    {"Amiga Topaz 2", ANSILOVE_FONT_TOPAZ},
    {"Amiga Topaz 2+", ANSILOVE_FONT_TOPAZ_PLUS},
};

std::uint8_t fontNamed(const std::string& name) {
    for (const NamedFont& named : namedFonts) {
        if (name == named.name) return named.font;
    }
    return ANSILOVE_FONT_CP437;
}

}  // namespace

int main() {
    std::string bytes = readAll();
    PictureRequest request;
    std::size_t cellsAt = 0;
    if (!decodePictureHeader(bytes, request, cellsAt) ||
        bytes.size() - cellsAt != request.rows * picture::rowBytes) {
        std::fputs("the document's cells did not arrive whole\n", stderr);
        return 1;
    }
    auto* cells = reinterpret_cast<std::uint8_t*>(bytes.data() + cellsAt);
    const std::size_t length = bytes.size() - cellsAt;
    // Without iCE colours bit 7 goes: blink is shown in its visible phase, and the
    // library would take a set bit 7 over black for a dark grey background.
    if (!request.iceColors) {
        for (std::size_t i = 1; i < length; i += 2) cells[i] &= 0x7F;
    }

    ansilove_ctx context{};
    ansilove_options options{};
    if (ansilove_init(&context, &options) != 0) return fail(context, "libansilove failed");
    options.columns = static_cast<std::int16_t>(picture::rowBytes / 2);
    options.font = fontNamed(request.fontName);
    options.bits = request.nineDotCells ? 9 : 8;
    options.icecolors = request.iceColors;
    context.buffer = cells;
    context.length = length;
    if (ansilove_binary(&context, &options) != 0)
        return fail(context, "the picture could not be drawn");
    const bool written = writeAll(context.png.buffer, static_cast<std::size_t>(context.png.length));
    // The buffer is ours; the library frees the picture it made.
    context.buffer = nullptr;
    context.maplen = 0;
    ansilove_clean(&context);
    return written ? 0 : 1;
}
