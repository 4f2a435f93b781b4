#include "platform/draw/GifData.h"

#include <cstddef>
#include <string_view>

namespace plat {

namespace {

constexpr std::size_t kSignatureSize = 6;
constexpr std::size_t kScreenSize = 7;     // width, height, flags, background, aspect
constexpr std::size_t kDescriptorSize = 9; // left, top, width, height, flags
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

// The size of the colour table that a screen or image descriptor's flags announce (0 for none).
std::size_t ColourTableSize(std::uint8_t flags) {
    return (flags & 0x80) != 0 ? 3 * (std::size_t{2} << (flags & 0x07)) : 0;
}

// Moves `at` past `count` bytes; false when the bytes end first.
bool Skip(std::span<const std::uint8_t> bytes, std::size_t& at, std::size_t count) {
    if (count > bytes.size() - at)
        return false;
    at += count;
    return true;
}

// Moves `at` past a chain of data sub-blocks (a size byte, that many bytes, ... a size of 0); false
// when the bytes end first.
bool SkipSubBlocks(std::span<const std::uint8_t> bytes, std::size_t& at) {
    for (;;) {
        if (at >= bytes.size())
            return false;
        const std::size_t size = bytes[at++];
        if (size == 0)
            return true;
        if (!Skip(bytes, at, size))
            return false;
    }
}

} // namespace

bool GifComplete(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignatureSize + kScreenSize)
        return false;
    const std::string_view signature(reinterpret_cast<const char*>(bytes.data()), kSignatureSize);
    if (signature != "GIF87a" && signature != "GIF89a")
        return false;
    std::size_t at = kSignatureSize + kScreenSize;
    if (!Skip(bytes, at, ColourTableSize(bytes[kSignatureSize + 4])))
        return false;
    bool imaged = false;
    while (at < bytes.size()) {
        const std::uint8_t block = bytes[at++];
        if (block == kTrailer)
            return imaged;
        if (block == kExtension) {
            // The label, then the extension's data.
            if (!Skip(bytes, at, 1) || !SkipSubBlocks(bytes, at))
                return false;
        } else if (block == kImage) {
            const std::size_t flags = at + kDescriptorSize - 1;
            // The descriptor, its colour table, the LZW code size, then the image's data.
            if (!Skip(bytes, at, kDescriptorSize) || !Skip(bytes, at, ColourTableSize(bytes[flags])) ||
                !Skip(bytes, at, 1) || !SkipSubBlocks(bytes, at))
                return false;
            imaged = true;
        } else {
            return false;
        }
    }
    return false;
}

} // namespace plat
