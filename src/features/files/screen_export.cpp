/*
 * Picks a format from a file name, turns a document into that format's bytes and writes bytes out
 * as a file. One table serves the three choosers, which differ in the rows they accept and in what
 * they fall back on. encodeScreen wraps a single screen as a document and joins encodeDocument,
 * which calls one builder for each format. Writing is a separate step: the caller passes the
 * finished bytes to writeWholeFile.
 */
#include "features/files/screen_export.h"

#include <cerrno>

#include "features/files/ansi_writer.h"
#include "features/files/html_export.h"
#include "features/files/png_export.h"
#include "features/files/sauce.h"
#include "features/files/screen_file.h"
#include "features/files/xbin.h"

namespace {

struct NamedFormat {
    const char* extension;
    ExportFormat format;
    bool inEditor;  // also chosen by the editor's text export
    bool bySave;    // also written by the editor's save (S) for this extension
};

// Rows with both flags off serve the command line alone; the editor's choosers reach text and
// image only as their fallbacks. A new extension needs its flags set to be seen by them.
constexpr NamedFormat namedFormats[] = {
    {"ans", ExportFormat::ansi, true, true},        {"png", ExportFormat::png, true, false},
    {"htm", ExportFormat::html, true, false},       {"html", ExportFormat::html, true, false},
    {"txt", ExportFormat::text, false, false},      {"scr", ExportFormat::image, false, false},
    {"bin", ExportFormat::binaryText, false, true}, {"xb", ExportFormat::xbin, false, true},
};

// A line of the 80 character bytes for each row, each ended by CR LF.
std::string textFromDocument(const Document& document) {
    std::string text;
    for (int row = 0; row < document.rows(); ++row) {
        for (int col = 0; col < screenCols; ++col) {
            // Blanks at the end of a row are kept, so a row takes 82 bytes and 25 rows take 2050.
            text += static_cast<char>(cellChar(document.cellAt(row, col)));
        }
        text += "\r\n";
    }
    return text;
}

std::string imageFromDocument(const Document& document, std::uint16_t inputFieldColor) {
    const ScreenBytes screen = document.screenAt(0, 0x0720);
    std::string image(screen.begin(), screen.end());
    // A set colour makes the file 4001 bytes long instead of 4000; only its low byte is stored.
    if (inputFieldColor != 0) image += static_cast<char>(inputFieldColor & 0xFF);
    return image;
}

// The 4000 bytes with the record that tells ANSI-art tools they are 80 columns wide:
// by the file type, as the record's definition has it, and by TInfo1 as well, which is
// where ansilove looks for a width.
std::string binaryTextFromDocument(const Document& document, const std::string& name) {
    SauceFields fields;
    fields.title = titleFromFileName(name);
    fields.date = sauceDate();
    // Counts the cells alone, without the trailer added below: 25 rows give 25 * 80 * 2 = 4000.
    fields.fileSize = static_cast<std::uint32_t>(document.bytes.size());
    fields.dataType = sauce::binaryText;
    // The file type holds half the width, so 80 columns are stored as 40.
    fields.fileType = screenCols / 2;
    fields.width = screenCols;
    setSauceLook(fields, document.look);
    return std::string(document.bytes.begin(), document.bytes.end()) + sauceTrailer(fields);
}

}  // namespace

ExportFormat editorExportFormat(const std::string& name) {
    for (const NamedFormat& named : namedFormats) {
        // The flag narrows the table: a name ending in .xb has a row there but still comes out as
        // text here.
        if (named.inEditor && hasExtension(name, named.extension)) return named.format;
    }
    return ExportFormat::text;
}

ExportFormat screenSaveFormat(const std::string& name) {
    for (const NamedFormat& named : namedFormats) {
        if (named.bySave && hasExtension(name, named.extension)) return named.format;
    }
    return ExportFormat::image;
}

std::optional<ExportFormat> commandLineExportFormat(const std::string& name) {
    for (const NamedFormat& named : namedFormats) {
        if (hasExtension(name, named.extension)) return named.format;
    }
    // No fallback here, unlike the two choosers above: the caller learns that the extension is
    // unknown.
    return std::nullopt;
}

bool encodeScreen(ExportFormat format, const ScreenBytes& screen, std::uint16_t inputFieldColor,
                  const std::string& name, ExportedScreen& out) {
    return encodeDocument(format, Document::fromScreen(screen), inputFieldColor, name, out);
}

bool encodeDocument(ExportFormat format, const Document& document, std::uint16_t inputFieldColor,
                    const std::string& name, ExportedScreen& out) {
    // Clears what an earlier call left in out, so that an old error or count of blanked cells is
    // not taken for this one's.
    out = ExportedScreen{};
    switch (format) {
        case ExportFormat::text:
            out.bytes = textFromDocument(document);
            return true;
        case ExportFormat::ansi: {
            AnsiText ansi = ansiFromDocument(document, titleFromFileName(name), sauceDate());
            out.bytes = std::move(ansi.bytes);
            out.blankedCells = ansi.blankedCells;
            return true;
        }
        case ExportFormat::png:
            return pngFromDocument(document, out.bytes, out.error, &out.pictureFailure);
        case ExportFormat::html:
            out.bytes = htmlFromDocument(document, titleFromFileName(name));
            return true;
        case ExportFormat::image:
            out.bytes = imageFromDocument(document, inputFieldColor);
            return true;
        case ExportFormat::binaryText:
            out.bytes = binaryTextFromDocument(document, name);
            return true;
        case ExportFormat::xbin:
            out.bytes = xbinFromDocument(document);
            return true;
    }
    // Each case returns, so only a value outside the enumeration gets here. Leaving out a default
    // lets the compiler warn when a new format has no case.
    return false;
}

WriteOutcome writeWholeFile(const std::string& name, const std::string& bytes) {
    SafeOutput output;
    // Cleared first, so that a failure which sets no errno is reported as 0 and not with a stale
    // value.
    errno = 0;
    if (!output.open(name)) return {SafeOutput::Result::cantCreate, errno};
    int failure = 0;
    // A short write does not return at once: its errno is saved before later calls can change it,
    // the output is marked as failed, and commit still runs to give the result.
    if (std::fwrite(bytes.data(), 1, bytes.size(), output.stream()) != bytes.size()) {
        failure = errno;
        output.markFailed();
    }
    errno = 0;
    const SafeOutput::Result result = output.commit();
    // The errno of the write comes first, as the earlier cause; the one from commit is used only
    // when the write left none.
    if (result != SafeOutput::Result::ok && failure == 0) failure = errno;
    return {result, result == SafeOutput::Result::ok ? 0 : failure};
}
