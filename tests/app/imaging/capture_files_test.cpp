// WriteCapture: a bitmap and its GIF are written together or not at all. Whichever of the two cannot
// be written, the other is left byte for byte as it was and no temporary file stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "OtherUser.h"
#include "TestMounts.h"
#include "imaging/BmpReader.h"
#include "imaging/CaptureFiles.h"
#include "platform/ui/testing/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class CaptureFilesTest : public plat::testing::ScratchFolderTest {
protected:
    CaptureFilesTest() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "capture_files") {
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x)
                picture_.SetPixel(x, y, plat::RGB(40 * x, 60 * y, 200));
    }
    plat::PixelBuffer picture_{6, 4, plat::PixelFormat::Bgrx32};
};

std::string Reason(int error) {
    return std::generic_category().message(error);
}

TEST_F(CaptureFilesTest, AFileThatCannotBeWrittenLeavesTheOtherAsItWas) {
    const imaging::CaptureTargets targets = imaging::CaptureTargetsFor("view.bmp");
    struct Case {
        const char* what;
        const char* blocked; // the target made unwritable; the other holds a file of the user's
        std::function<void()> block;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"GIF a folder", "view.gif", [] { fs::create_directory("view.gif"); }, Reason(EISDIR)},
        {"GIF a FIFO", "view.gif", [] { ::mkfifo("view.gif", 0644); }, "Not a regular file"},
        {"GIF a device", "view.gif", [] { fs::create_symlink("/dev/null", "view.gif"); },
         "Not a regular file"},
        {"GIF a link into no folder", "view.gif", [] { fs::create_symlink("gone/view.gif", "view.gif"); },
         Reason(ENOENT)},
        {"bitmap a folder", "view.bmp", [] { fs::create_directory("view.bmp"); }, Reason(EISDIR)},
    };
    if (::geteuid() != 0) // root writes a read-only file
        cases.push_back({"GIF read-only", "view.gif",
                         [] {
                             std::ofstream("view.gif") << "read-only";
                             ::chmod("view.gif", 0444);
                         },
                         Reason(EACCES)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("view.bmp");
        fs::remove_all("view.gif");
        c.block();
        const std::string kept = c.blocked == targets.gif ? targets.bitmap : targets.gif;
        Put(kept, "the user's own file");
        const std::vector<std::string> before = plat::testing::FolderNames(".");
        const imaging::CaptureWriteResult result = imaging::WriteCapture(picture_, targets);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.file, c.blocked);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(Read(kept), "the user's own file");
        EXPECT_EQ(plat::testing::FolderNames("."), before);
    }
}

TEST_F(CaptureFilesTest, BothFilesAreReplacedTogether) {
    Put("view.bmp", "old bitmap");
    Put("view.gif", "old gif");
    ASSERT_TRUE(imaging::WriteCapture(picture_, imaging::CaptureTargetsFor("view.bmp")));
    plat::PixelBuffer bitmap;
    ASSERT_TRUE(imaging::ReadBmpFile("view.bmp", bitmap));
    EXPECT_EQ(bitmap.Width(), picture_.Width());
    EXPECT_EQ(bitmap.Pixel(5, 3), picture_.Pixel(5, 3));
    EXPECT_EQ(Read("view.gif").substr(0, 6), "GIF87a");
    EXPECT_EQ(plat::testing::FolderNames("."), (std::vector<std::string>{"view.bmp", "view.gif"}));
}

// Where the old bitmap cannot be put back after the GIF's rename failed (the system refuses it the
// second name that keeps it aside: a bitmap its writer may write but not read, under protected hard
// links), the bitmap is new, and the failure names it beside the GIF.
TEST_F(CaptureFilesTest, ABitmapThatCouldNotBePutBackIsNamed) {
    ASSERT_EQ(plat::testing::FileBytes("/proc/sys/fs/protected_hardlinks"), "1\n")
        << "the case needs the system's protected hard links";
    Put("view.bmp", "BM the user's own bitmap");
    Put("view.gif", "GIF89a the user's own GIF");
    ASSERT_EQ(::chmod("view.bmp", 0222), 0);
    ASSERT_EQ(::chmod("view.gif", 0666), 0);
    ASSERT_EQ(::chmod(".", 0777), 0);
    imaging::CaptureWriteResult result;
    {
        const BusyTarget busy("view.gif");
        if (!busy.Busy())
            GTEST_SKIP() << kNoMountNamespace;
        const FilesAsNobody nobody(false);
        result = imaging::WriteCapture(picture_, imaging::CaptureTargetsFor("view.bmp"));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.file, "view.gif");
    EXPECT_EQ(result.changed, std::vector<std::string>{"view.bmp"});
    EXPECT_EQ(imaging::CaptureFailureText(result),
              "view.gif: " + Reason(EBUSY) +
                  "\r\nview.bmp holds the new picture all the same: its old one could not be put back.");
    EXPECT_EQ(Read("view.bmp").substr(0, 2), "BM");
    EXPECT_NE(Read("view.bmp"), "BM the user's own bitmap");
    EXPECT_EQ(Read("view.gif"), "GIF89a the user's own GIF");
    EXPECT_EQ(plat::testing::FolderNames("."), (std::vector<std::string>{"view.bmp", "view.gif"}));
}

} // namespace
