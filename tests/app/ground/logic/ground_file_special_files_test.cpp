// A .3D ground file name under which a folder, a FIFO, an endless device or a file that fails to read
// lies: the reader refuses it at once and says why, leaving nothing read. "At once" is that nothing
// waits: the file is opened without blocking and refused by its kind; a blocking open of the FIFO,
// which no one writes, would never return, and the hang watch would tell.
#include "ground/logic/GroundFile.h"
#include "platform/text/testing/SpecialFiles.h"

#include "HangBackstop.h"

#include <gtest/gtest.h>

namespace {

TEST(GroundFileSpecialFiles, EachIsRefusedAtOnceWithItsReason) {
    const auto stem = std::filesystem::path(TEST_OUTPUT_DIR) / "ground_special_files" / "site.3D";
    for (const plat::testing::SpecialFile& special : plat::testing::SpecialFiles(stem)) {
        SCOPED_TRACE(special.kind);
        const backstop::HangWatch watch("Read3DFile, " + special.kind);
        const ground::GroundReadResult read = ground::Read3DFile(special.path, false);
        EXPECT_FALSE(read.data);
        EXPECT_NE(read.error, "");
    }
}

} // namespace
