// A save removes from its folder the temporary files that killed programs left, and nothing else:
// not those of a program still running, not other names, not folders, not what a link leads to.
#include "platform/text/AtomicFile.h"
#include "platform/text/LeftoverTemporaries.h"
#include "platform/ui/testing/ScratchFolder.h"
#include "DeadProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LeftoverTemporariesTest : public plat::testing::ScratchFolderTest {
protected:
    LeftoverTemporariesTest() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "LeftoverTemporaries") {}
};

} // namespace

TEST_F(LeftoverTemporariesTest, ASaveRemovesOnlyTheTemporariesOfProgramsThatAreGone) {
    const pid_t dead = DeadPid();
    ASSERT_EQ(::kill(dead, 0), -1);
    const std::string ofDead = ".pellon-" + std::to_string(dead);
    Put("folder/precious.inp", "kept\r\n");
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> make;
        bool removed;
    };
    const auto file = [](const fs::path& p) { std::ofstream(p) << "half a model"; };
    const std::vector<Case> cases = {
        {"this program's own", plat::TemporaryFileName(::getpid(), 4000000000u), file, false},
        // Another program saving in the same folder.
        {"a program still running", plat::TemporaryFileName(::getppid(), 0), file, false},
        {"a program that is gone", plat::TemporaryFileName(dead, 0), file, true},
        {"another extension", ofDead + "-1.tmp~", file, false},
        {"the engine's rows file", ".kelvd-" + std::to_string(dead) + "-1.prn", file, false},
        {"no serial", ofDead + ".tmp", file, false},
        {"a leading zero", ofDead + "-01.tmp", file, false},
        {"a pid beyond any process", ".pellon-99999999999-1.tmp", file, false},
        {"a folder of the pattern's name", plat::TemporaryFileName(dead, 2),
         [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a symbolic link of the pattern's name", plat::TemporaryFileName(dead, 3),
         [](const fs::path& p) { fs::create_symlink("precious.inp", p); }, true},
        {"a link to a folder", plat::TemporaryFileName(dead, 4),
         [](const fs::path& p) { fs::create_directory_symlink("..", p); }, true},
    };
    for (const Case& c : cases)
        c.make(dir_ / "folder" / c.name);
    // A leftover that cannot be removed (the folder) does not fail the save.
    const plat::FileWriteResult saved = plat::WriteFileAtomically("folder/model.inp", "model\r\n");
    ASSERT_TRUE(saved) << saved.reason;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fs::exists(fs::symlink_status(dir_ / "folder" / c.name)), !c.removed);
    }
    EXPECT_EQ(Read("folder/precious.inp"), "kept\r\n");
    EXPECT_EQ(Read("folder/model.inp"), "model\r\n");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir_ / "folder" / plat::TemporaryFileName(dead, 2))));
    // A folder that cannot be read is no failure either.
    plat::RemoveLeftoverTemporaries(dir_ / "no such folder", timespec{});
}
