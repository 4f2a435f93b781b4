// A file staged beside its target and put in place later: nothing changes until then, and a staging
// that is refused or dropped leaves no trace.
#include "platform/text/AtomicFile.h"
#include "platform/text/testing/FileSizeLimit.h"
#include "platform/ui/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class StagedFileTest : public plat::testing::ScratchFolderTest {
protected:
    StagedFileTest() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "StagedFile") {}

};

TEST_F(StagedFileTest, NothingChangesUntilTheFileIsPutInPlace) {
    Put("real/site.inp", "old");
    ASSERT_EQ(::chmod("real/site.inp", 0640), 0);
    fs::create_symlink("real/site.inp", "link.inp");
    {
        plat::StagedFile dropped("link.inp", "dropped");
        ASSERT_TRUE(dropped.Staged()) << dropped.Staged().reason;
        EXPECT_EQ(Read("real/site.inp"), "old");
        EXPECT_EQ(plat::testing::FolderNames("real").size(), 2U); // the file and its staged bytes
    }
    EXPECT_EQ(plat::testing::FolderNames("real"), std::vector<std::string>{"site.inp"});
    EXPECT_EQ(Read("real/site.inp"), "old");

    plat::StagedFile staged("link.inp", "new");
    ASSERT_TRUE(staged.Staged());
    EXPECT_EQ(Read("real/site.inp"), "old");
    ASSERT_TRUE(staged.PutInPlace());
    EXPECT_EQ(Read("real/site.inp"), "new");
    EXPECT_TRUE(fs::is_symlink("link.inp"));
    EXPECT_EQ(fs::status("real/site.inp").permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(plat::testing::FolderNames("real"), std::vector<std::string>{"site.inp"});
}

// What cannot be written is refused at staging, with WriteFileAtomically's reasons, and putting it
// in place only repeats the refusal.
TEST_F(StagedFileTest, ARefusedStagingLeavesEverythingAsItWas) {
    Put("full/site.inp", "old");
    fs::create_directories("folder/site.inp");
    ASSERT_EQ(::mkfifo("pipe.inp", 0644), 0);
    const struct {
        const char* path;
        bool diskFull;
        std::string reason;
    } cases[] = {{"folder/site.inp", false, std::generic_category().message(EISDIR)},
                 {"pipe.inp", false, "Not a regular file"},
                 {"missing/site.inp", false, std::generic_category().message(ENOENT)},
                 {"full/site.inp", true, std::generic_category().message(EFBIG)}};
    const std::vector<std::string> top = plat::testing::FolderNames(".");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<plat::testing::FileSizeLimit> limit;
        if (c.diskFull)
            limit.emplace(4096);
        plat::StagedFile staged(c.path, std::string(64 * 1024, 'x'));
        limit.reset();
        EXPECT_FALSE(staged.Staged());
        EXPECT_EQ(staged.Staged().reason, c.reason);
        const plat::FileWriteResult placed = staged.PutInPlace();
        EXPECT_FALSE(placed);
        EXPECT_EQ(placed.reason, c.reason);
    }
    EXPECT_EQ(plat::testing::FolderNames("."), top);
    EXPECT_EQ(plat::testing::FolderNames("full"), std::vector<std::string>{"site.inp"});
    EXPECT_EQ(Read("full/site.inp"), "old");
    EXPECT_TRUE(fs::is_empty("folder/site.inp"));
    EXPECT_EQ(fs::status("pipe.inp").type(), fs::file_type::fifo);
}

} // namespace
