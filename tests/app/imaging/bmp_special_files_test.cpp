// A bitmap name under which a folder, a FIFO, an endless device or a file that fails to read lies:
// the reader refuses it at once, leaving no image. "At once" is that nothing waits: a blocking open of
// the FIFO, which no one writes, would never return, and the hang watch would tell.
#include "imaging/BmpReader.h"
#include "platform/text/testing/SpecialFiles.h"

#include "HangBackstop.h"

#include <gtest/gtest.h>

namespace {

TEST(BmpSpecialFiles, EachIsRefusedAtOnce) {
    const auto stem = std::filesystem::path(TEST_OUTPUT_DIR) / "bmp_special_files" / "map.bmp";
    for (const plat::testing::SpecialFile& special : plat::testing::SpecialFiles(stem)) {
        SCOPED_TRACE(special.kind);
        plat::PixelBuffer image;
        {
            const backstop::HangWatch watch("ReadBmpFile, " + special.kind);
            EXPECT_FALSE(imaging::ReadBmpFile(special.path.string(), image));
        }
        EXPECT_EQ(image.Width(), 0);
    }
}

} // namespace
