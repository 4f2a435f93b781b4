#ifndef PLATFORM_DRAW_IMAGEFILE_H
#define PLATFORM_DRAW_IMAGEFILE_H

// Pictures read from files within the program's own limit of pixels: through Qt's readers, whose
// allocation limit is set to admit every image that limit admits, or through a decoder the caller
// gives for a format; a refusal says why.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/PixelBuffer.h"

namespace plat {

struct ImageFileRead {
    std::optional<PixelBuffer> image; // 32 bits a pixel
    std::string problem;              // why there is none: "<file> is larger than N pixels.", ...
};

// Decodes a whole file's bytes into an image of any layout; false when they are not a picture it
// takes whole.
using ImageDecoder = std::function<bool(std::span<const std::uint8_t> bytes, PixelBuffer& image)>;

// A format a caller takes, by Qt's name ("bmp", "gif", "jpeg"), and the program's own decoder for
// it, used in place of Qt's reader; none for Qt's.
struct ImageFormat {
    std::string name;
    ImageDecoder decode;
};

// The image in the file when its format (decided from its content) is one of formats and it has at
// most maxPixels pixels. The file is opened only when it is a regular file (a FIFO or a device is
// refused at once); the size its header gives is checked before anything is decoded, and a JPEG or
// GIF file that is cut short is refused (Qt's readers would show what they read and fill out the
// rest). Otherwise no image and the reason: "<file> is larger than <maxPixels> pixels." or "<file>
// cannot be read as an image."
ImageFileRead ReadImageFile(const std::string& file, long long maxPixels,
                            const std::vector<ImageFormat>& formats);

} // namespace plat

#endif
