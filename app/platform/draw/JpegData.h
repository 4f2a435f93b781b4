#ifndef PLATFORM_DRAW_JPEGDATA_H
#define PLATFORM_DRAW_JPEGDATA_H

// Whether a JPEG file is whole. Qt's JPEG reader decodes a cut file without complaint, filling what
// is missing with grey; the file's own structure tells a cut one apart.

#include <cstdint>
#include <span>

namespace plat {

// True when the bytes are a JPEG stream from its start marker (FF D8) through at least one scan to
// its end marker (FF D9): every segment lies whole inside the bytes, and each scan's coded data runs
// to the marker that follows it. Bytes after the end marker are not looked at.
bool JpegComplete(std::span<const std::uint8_t> bytes);

} // namespace plat

#endif
