#ifndef PLATFORM_DRAW_GIFDATA_H
#define PLATFORM_DRAW_GIFDATA_H

// Whether a GIF file is whole. Qt's GIF reader decodes a cut file without complaint, showing what it
// read over an empty picture; the file's own blocks tell a cut one apart.

#include <cstdint>
#include <span>

namespace plat {

// True when the bytes are a GIF stream ("GIF87a" or "GIF89a") whose blocks lie whole inside the bytes,
// from the screen descriptor through at least one image to the trailer (3B). Bytes after the trailer
// are not looked at.
bool GifComplete(std::span<const std::uint8_t> bytes);

} // namespace plat

#endif
