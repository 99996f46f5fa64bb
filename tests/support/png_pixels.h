// Decoding the PNG pictures the tests look at (libpng's simplified API), when the tests
// were built with libpng; without it pngSupported() is false and such tests skip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#if defined(KELVASTRUM_HAVE_PNG)
#include <png.h>
#endif

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
};

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgb;

    Pixel at(unsigned x, unsigned y) const {
        const std::size_t i = (std::size_t(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline bool pngSupported() {
#if defined(KELVASTRUM_HAVE_PNG)
    return true;
#else
    return false;
#endif
}

// Decodes PNG bytes to 8-bit RGB; false when they are not a PNG (or libpng is missing).
inline bool decodePng(const std::string& bytes, Picture& picture) {
#if defined(KELVASTRUM_HAVE_PNG)
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    const bool done = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return done;
#else
    (void)bytes;
    (void)picture;
    return false;
#endif
}
