/*
 * Packs a document's look and cells into a request and has the picture helper draw it. A screen is
 * made into a document first and then takes the same path.
 */
#include "features/files/png_export.h"

#include "features/files/picture_request.h"

namespace {

// The row count and the cells must agree, at 160 bytes a row: 25 rows need 4000 bytes, and the
// helper refuses any other length.
std::string pictureRequest(const Document& document) {
    PictureRequest request;
    request.rows = static_cast<std::uint32_t>(document.rows());
    request.iceColors = document.look.iceColors;
    request.nineDotCells = document.look.nineDotCells;
    request.fontName = document.look.fontName;
    request.cells.assign(document.bytes.begin(), document.bytes.end());
    return encodePictureRequest(request);
}

}  // namespace

bool pngFromDocument(const Document& document, std::string& png, std::string& error,
                     PictureFailure* failure) {
    const PictureFailure result = runPictureHelper(pictureRequest(document), png, error);
    if (failure != nullptr) *failure = result;
    return result == PictureFailure::none;
}

bool pngFromScreen(const ScreenBytes& screen, std::string& png,
                   std::string& error) {
    return pngFromDocument(Document::fromScreen(screen), png, error);
}
