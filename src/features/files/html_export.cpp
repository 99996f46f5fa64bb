#include "features/files/html_export.h"

#include <cstdio>

#include "console/cp437_glyphs.h"
#include "console/pc_colors.h"
#include "console/utf8.h"

namespace {

// The page draws the VGA geometry: cells of 9 x 16 pixels, 720 x 400 in all. Each run
// of cells in one attribute is an inline block one row high, so row backgrounds meet
// without gaps; each cell is an inline block of its own, so a glyph the font lacks
// cannot push the rest of its row aside. Glyphs are a little taller than their cell,
// so that line-drawing characters join the rows above. The block characters are
// painted as backgrounds in the foreground colour (the glyph stays, unpainted, for
// copying), as a font's blocks leave seams between cells.
constexpr const char* pageStyle =
    "body{margin:0;background:#000}\n"
    "pre.screen{display:inline-block;margin:0;padding:0;background:#000;"
    "font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",Consolas,monospace;"
    "font-size:15px;line-height:16px}\n"
    "pre.screen span{display:inline-block;height:16px;vertical-align:top}\n"
    "pre.screen i{display:inline-block;width:9px;height:16px;font-style:normal;"
    "vertical-align:top}\n"
    ".q,.qt,.qb,.ql,.qr{-webkit-text-fill-color:transparent}\n"
    ".q{background:currentColor}\n"
    ".qt{background:linear-gradient(currentColor 50%,transparent 50%)}\n"
    ".qb{background:linear-gradient(transparent 50%,currentColor 50%)}\n"
    ".ql{background:linear-gradient(90deg,currentColor 50%,transparent 50%)}\n"
    ".qr{background:linear-gradient(90deg,transparent 50%,currentColor 50%)}\n"
    ".k{animation:blink 1.07s step-end infinite}\n"
    "@keyframes blink{50%{color:transparent}}\n";

// The class that paints a block character, or nothing.
const char* blockClass(std::uint8_t byte) {
    switch (byte) {
        case 0xDB:
            return "q";
        case 0xDF:
            return "qt";
        case 0xDC:
            return "qb";
        case 0xDD:
            return "ql";
        case 0xDE:
            return "qr";
        default:
            return nullptr;
    }
}

// A code page 437 byte as page text.
void appendCharacter(std::string& out, std::uint8_t byte) {
    switch (byte) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        default:
            out += encodeUtf8(cp437ToUnicode(byte));
    }
}

// A PC colour as CSS writes it, #rrggbb.
std::string cssColor(int color) {
    const Rgb& rgb = vgaColors[color];
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

std::string colorRules() {
    std::string rules;
    for (int color = 0; color < 16; ++color)
        rules += ".f" + std::to_string(color) + "{color:" + cssColor(color) + "}\n";
    for (int color = 0; color < 16; ++color)
        rules += ".b" + std::to_string(color) + "{background:" + cssColor(color) + "}\n";
    return rules;
}

// Bit 7 blinks, or with iCE colours brightens the background.
std::string spanStart(std::uint8_t attribute, bool iceColors) {
    std::string start = "<span class=\"f" + std::to_string(attribute & 0x0F) + " b" +
                        std::to_string(attribute >> 4 & (iceColors ? 0x0F : 0x07));
    if ((attribute & 0x80) != 0 && !iceColors) start += " k";
    return start + "\">";
}

}  // namespace

std::string htmlFromScreen(const ScreenBytes& screen, const std::string& title) {
    return htmlFromDocument(Document::fromScreen(screen), title);
}

std::string htmlFromDocument(const Document& document, const std::string& title) {
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    for (char c : title) appendCharacter(page, static_cast<std::uint8_t>(c));
    page += "</title>\n<style>\n";
    page += pageStyle;
    if (!document.look.nineDotCells) page += "pre.screen i{width:8px}\n";  // SAUCE's spacing
    page += colorRules();
    page += "</style>\n</head>\n<body>\n<pre class=\"screen\">";
    for (int row = 0; row < document.rows(); ++row) {
        int open = -1;  // the attribute of the run being written
        for (int col = 0; col < screenCols; ++col) {
            const Cell cell = document.cellAt(row, col);
            const std::uint8_t attribute = cellAttr(cell);
            if (attribute != open) {
                if (open >= 0) page += "</span>";
                page += spanStart(attribute, document.look.iceColors);
                open = attribute;
            }
            const char* block = blockClass(cellChar(cell));
            page += block != nullptr ? std::string("<i class=\"") + block + "\">" : "<i>";
            appendCharacter(page, cellChar(cell));
            page += "</i>";
        }
        page += "</span>\n";
    }
    page += "</pre>\n</body>\n</html>\n";
    return page;
}
