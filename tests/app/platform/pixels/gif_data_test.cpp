// Whether a GIF file is whole, on a stream laid out as writers write one: a global colour table, an
// extension, two images (the second with a colour table of its own) and the trailer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/draw/GifData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kWhole = {
    'G',  'I',  'F',  '8',  '9',  'a',                          // signature
    0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,                   // screen, 2-colour table
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,                         // global colour table
    0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,             // graphic control extension
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, // first image
    0x02, 0x02, 0x44, 0x01, 0x00,                               // code size, data, end
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, // second image
    0x10, 0x20, 0x30, 0x40, 0x50, 0x60,                         // its own colour table
    0x02, 0x01, 0x3B, 0x02, 0x4C, 0x01, 0x00,                   // a 3B inside the data
    0x3B,                                                       // trailer
};

bool Complete(const Bytes& bytes) {
    return plat::GifComplete(bytes);
}

TEST(GifData, AWholeStreamIsCompleteAndAnyCutOfItIsNot) {
    ASSERT_TRUE(Complete(kWhole));
    for (std::size_t length = 0; length < kWhole.size(); ++length)
        EXPECT_FALSE(Complete(Bytes(kWhole.begin(), kWhole.begin() + static_cast<std::ptrdiff_t>(length))))
            << length << " of " << kWhole.size();
}

TEST(GifData, BrokenStructureIsNotComplete) {
    Bytes trailing = kWhole;
    trailing.insert(trailing.end(), {0x00, 0x11});
    EXPECT_TRUE(Complete(trailing)) << "bytes after the trailer";
    Bytes older = kWhole;
    older[4] = '7';
    EXPECT_TRUE(Complete(older)) << "GIF87a";
    const Bytes screen = {'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    const auto with = [&](const Bytes& blocks) {
        Bytes bytes = screen;
        bytes.insert(bytes.end(), blocks.begin(), blocks.end());
        return bytes;
    };
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no image", with({0x3B})},
        {"another signature",
         Bytes{'G', 'I', 'F', '9', '0', 'a', 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x3B}},
        {"an unknown block", with({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00, 0x02, 0x00, 0x99, 0x3B})},
        {"a colour table longer than the file",
         Bytes{'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x87, 0x00, 0x00, 0x3B}},
        {"a sub-block longer than the file",
         with({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00, 0x02, 0x05, 0x01, 0x3B})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Complete(c.bytes)) << c.what;
}

} // namespace
