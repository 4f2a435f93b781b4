#include "platform/draw/JpegData.h"

#include <algorithm>
#include <cstddef>

namespace plat {

namespace {

constexpr std::uint8_t kPrefix = 0xFF;
constexpr std::uint8_t kStart = 0xD8;
constexpr std::uint8_t kEnd = 0xD9;
constexpr std::uint8_t kScan = 0xDA;

// Markers that stand alone, with no length after them: TEM and the restarts RST0 to RST7.
bool StandsAlone(std::uint8_t code) {
    return code == 0x01 || (code >= 0xD0 && code <= 0xD7);
}

// The position of the code of the marker at `at` (its prefix, then any fill bytes FF), or the size
// of the bytes when they end first.
std::size_t CodeOf(std::span<const std::uint8_t> bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] == kPrefix)
        ++at;
    return at;
}

// The position of the marker that ends a scan's coded data starting at `at`, or the size of the
// bytes when they end first. Inside the data FF 00 is a coded FF and FF D0 to FF D7 are restarts.
std::size_t EndOfScan(std::span<const std::uint8_t> bytes, std::size_t at) {
    for (;;) {
        at = static_cast<std::size_t>(
            std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), kPrefix) - bytes.begin());
        const std::size_t code = CodeOf(bytes, at);
        if (code >= bytes.size())
            return bytes.size();
        if (bytes[code] != 0x00 && !StandsAlone(bytes[code]))
            return at;
        at = code + 1;
    }
}

} // namespace

bool JpegComplete(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != kPrefix || bytes[1] != kStart)
        return false;
    bool scanned = false;
    std::size_t at = 2;
    for (;;) {
        if (at >= bytes.size() || bytes[at] != kPrefix)
            return false;
        at = CodeOf(bytes, at);
        if (at >= bytes.size())
            return false;
        const std::uint8_t code = bytes[at++];
        if (code == kEnd)
            return scanned;
        if (StandsAlone(code))
            continue;
        if (code == 0x00 || code == kStart || bytes.size() - at < 2)
            return false;
        // The length counts its own two bytes.
        const std::size_t length = (std::size_t{bytes[at]} << 8) | bytes[at + 1];
        if (length < 2 || length > bytes.size() - at)
            return false;
        at += length;
        if (code == kScan) {
            scanned = true;
            at = EndOfScan(bytes, at);
        }
    }
}

} // namespace plat
