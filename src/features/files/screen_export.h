// The files a document is written out as: the text export, the ANSI-art file, the PNG
// picture, the HTML page, the screen image, the BinaryText and the XBin file; chosen by the
// name's extension, and written through the safe save. Every format but the screen
// image (always the first 25 rows) holds every row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/cell.h"
#include "features/files/picture_helper.h"
#include "features/files/safe_output.h"
#include "model/document.h"

enum class ExportFormat { text, ansi, png, html, image, binaryText, xbin };

// The editor's text export: .ANS, .PNG, .HTM and .HTML (letter case aside) in those
// formats, any other name as text.
ExportFormat editorExportFormat(const std::string& name);
// What S writes for a name: the ANSI-art file for .ans, BinaryText for .bin, XBin for
// .xb (letter case aside), the screen image for any other name.
ExportFormat screenSaveFormat(const std::string& name);
// The command line's: .txt, .ans, .png, .html or .htm, .scr, .bin and .xb; nothing for
// any other name.
std::optional<ExportFormat> commandLineExportFormat(const std::string& name);

struct ExportedScreen {
    std::string bytes;
    int blankedCells = 0;  // ANSI: cells whose code had to be written as a blank
    std::string error;     // why the bytes could not be made
    PictureFailure pictureFailure = PictureFailure::none;  // the PNG: how drawing it failed
};

// The file's bytes for a document. inputFieldColor goes into a screen image (0: none);
// the name gives ANSI, BinaryText and HTML files their title. False (error set) when
// the PNG could not be drawn.
bool encodeDocument(ExportFormat format, const Document& document, std::uint16_t inputFieldColor,
                    const std::string& name, ExportedScreen& out);
// A screen's 25 rows, as a document of its own.
bool encodeScreen(ExportFormat format, const ScreenBytes& screen, std::uint16_t inputFieldColor,
                  const std::string& name, ExportedScreen& out);

struct WriteOutcome {
    SafeOutput::Result result = SafeOutput::Result::ok;
    int error = 0;  // errno of the failure, 0 when the system gave none
};

// Writes the bytes as the file name; a failure leaves any old file as it was.
WriteOutcome writeWholeFile(const std::string& name, const std::string& bytes);
