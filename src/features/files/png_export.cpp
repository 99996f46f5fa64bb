#include "features/files/png_export.h"

bool pngFromScreen(const std::array<std::uint8_t, screenBytes>& screen, std::string& png,
                   std::string& error, PictureFailure* failure) {
    const std::string request(screen.begin(), screen.end());
    const PictureFailure result = runPictureHelper(request, png, error);
    if (failure != nullptr) *failure = result;
    return result == PictureFailure::none;
}
