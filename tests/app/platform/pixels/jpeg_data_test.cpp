// Whether a JPEG file is whole, on a stream laid out as encoders write one: segments, two scans with
// coded FF bytes and restarts, and an end marker inside a segment (an embedded thumbnail's).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/draw/JpegData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kWhole = {
    0xFF, 0xD8,                                                                   // start
    0xFF, 0xE0, 0x00, 0x07, 'J',  'F',  'I',  'F',  0x00,                         // APP0
    0xFF, 0xE1, 0x00, 0x08, 0xFF, 0xD8, 0xFF, 0xD9, 0x00, 0x00,                   // APP1 holding FF D9
    0xFF, 0xDB, 0x00, 0x05, 0x00, 0x01, 0x02,                                     // DQT
    0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x11, 0x00, // SOF2
    0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,                   // first scan
    0x12, 0xFF, 0x00, 0x56, 0xFF, 0xD0, 0x78,                                     // coded FF, RST0
    0xFF, 0xC4, 0x00, 0x04, 0xAA, 0xBB,                                           // DHT between scans
    0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x00,                   // second scan
    0x9A, 0xFF, 0x00,                                                             // coded FF last
    0xFF, 0xFF, 0xD9,                                                             // fill byte, end
};

bool Complete(const Bytes& bytes) {
    return plat::JpegComplete(bytes);
}

TEST(JpegData, AWholeStreamIsCompleteAndAnyCutOfItIsNot) {
    ASSERT_TRUE(Complete(kWhole));
    for (std::size_t length = 0; length < kWhole.size(); ++length)
        EXPECT_FALSE(Complete(Bytes(kWhole.begin(), kWhole.begin() + static_cast<std::ptrdiff_t>(length))))
            << length << " of " << kWhole.size();
}

TEST(JpegData, BrokenStructureIsNotComplete) {
    Bytes trailing = kWhole;
    trailing.insert(trailing.end(), {0x00, 0x11, 0xFF});
    EXPECT_TRUE(Complete(trailing)) << "bytes after the end marker";
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no scan", {0xFF, 0xD8, 0xFF, 0xD9}},
        {"no start marker", Bytes(kWhole.begin() + 2, kWhole.end())},
        {"a length below its own two bytes", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xD9}},
        {"a byte where a marker must be", {0xFF, 0xD8, 0x00, 0xFF, 0xD9}},
        {"a second start marker", {0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xD9}},
        {"a scan's data that ends at no marker",
         {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x12, 0xFF, 0x00, 0xFF}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Complete(c.bytes)) << c.what;
}

} // namespace
