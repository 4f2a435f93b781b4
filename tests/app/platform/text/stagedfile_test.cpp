// A file staged beside its target and put in place later: nothing changes until then, and a staging
// that is refused or dropped leaves no trace.
#include "OtherUser.h"
#include "TestMounts.h"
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

#include <fcntl.h>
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

// Files put in place together are all new, or all as they were: when the second one's rename fails
// (a file nothing else stops), the first is put back, its old file under its name again, or removed
// where there was none, and a link to it stays a link. No temporary file stays behind.
TEST_F(StagedFileTest, FilesPutInPlaceTogetherAreAllNewOrAllOld) {
    const struct Case {
        const char* what;
        bool firstExists;
    } cases[] = {{"replacing a file", true}, {"making a file through a link that leads nowhere yet", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("real");
        fs::remove("link.inp");
        Put("real/second.gif", "old gif");
        if (c.firstExists)
            Put("real/first.bmp", "old bitmap");
        fs::create_symlink("real/first.bmp", "link.inp");
        const std::vector<std::string> before = plat::testing::FolderNames("real");
        {
            const BusyTarget busy("real/second.gif");
            if (!busy.Busy())
                GTEST_SKIP() << kNoMountNamespace;
            plat::StagedFile first("link.inp", "new bitmap");
            plat::StagedFile second("real/second.gif", "new gif");
            plat::StagedFile* files[] = {&first, &second};
            const plat::PlacedFiles placed = plat::PutInPlaceTogether(files);
            EXPECT_FALSE(placed);
            EXPECT_EQ(placed.failed, 1U);
            EXPECT_EQ(placed.result.reason, std::generic_category().message(EBUSY));
            EXPECT_TRUE(placed.changed.empty());
        }
        EXPECT_TRUE(fs::is_symlink("link.inp"));
        EXPECT_EQ(Exists("real/first.bmp"), c.firstExists);
        if (c.firstExists) {
            EXPECT_EQ(Read("real/first.bmp"), "old bitmap");
        }
        EXPECT_EQ(Read("real/second.gif"), "old gif");
        EXPECT_EQ(plat::testing::FolderNames("real"), before);
    }

    plat::StagedFile first("link.inp", "new bitmap");
    plat::StagedFile second("real/second.gif", "new gif");
    plat::StagedFile* files[] = {&first, &second};
    ASSERT_TRUE(plat::PutInPlaceTogether(files));
    EXPECT_EQ(Read("real/first.bmp"), "new bitmap");
    EXPECT_EQ(Read("real/second.gif"), "new gif");
    EXPECT_TRUE(fs::is_symlink("link.inp"));
    EXPECT_EQ(plat::testing::FolderNames("real"), (std::vector<std::string>{"first.bmp", "second.gif"}));
}

// An old file that cannot be kept aside cannot be put back: where the system refuses it a second name
// (a file its writer may write but not read, under protected hard links), a failure after its rename
// leaves it new, and it is listed as changed.
TEST_F(StagedFileTest, AFileThatCouldNotBePutBackIsListedAsChanged) {
    ASSERT_EQ(plat::testing::FileBytes("/proc/sys/fs/protected_hardlinks"), "1\n")
        << "the case needs the system's protected hard links";
    Put("first.bmp", "old bitmap");
    Put("second.gif", "old gif");
    ASSERT_EQ(::chmod("first.bmp", 0222), 0);
    ASSERT_EQ(::chmod("second.gif", 0666), 0);
    ASSERT_EQ(::chmod(".", 0777), 0);
    plat::PlacedFiles placed;
    {
        const BusyTarget busy("second.gif");
        if (!busy.Busy())
            GTEST_SKIP() << kNoMountNamespace;
        const FilesAsNobody nobody(false);
        plat::StagedFile first("first.bmp", "new bitmap");
        plat::StagedFile second("second.gif", "new gif");
        plat::StagedFile* files[] = {&first, &second};
        placed = plat::PutInPlaceTogether(files);
    }
    EXPECT_FALSE(placed);
    EXPECT_EQ(placed.failed, 1U);
    EXPECT_EQ(placed.changed, std::vector<std::size_t>{0});
    EXPECT_EQ(Read("first.bmp"), "new bitmap");
    EXPECT_EQ(Read("second.gif"), "old gif");
    EXPECT_EQ(plat::testing::FolderNames("."), (std::vector<std::string>{"first.bmp", "second.gif"}));
}

} // namespace
