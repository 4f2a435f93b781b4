// Two runs in one folder: the second, whatever process or user starts it, is refused at once with its
// own code and leaves the first run's files, and every earlier file, as they were.
#include "error_codes.h"

#include "engine_test_support.h"
#include "loaded_engine.h"
#include "paused_child.h"
#include "simrun_files.h"

#include <sys/wait.h>

using namespace kelvd_test;
namespace fs = std::filesystem;

namespace {

class RunFolderLock : public WorkDir {};

// The folder's entries with their contents.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = fs::is_regular_file(e.path()) ? readFile(e.path()) : "";
    return files;
}

} // namespace

TEST_F(RunFolderLock, SecondRunInTheFolderIsRefusedAtOnce) {
    Model m;
    m.antennas = {Antenna{0, 0, 14, 0, 0, 0, 0, 0.5, 180, 1, 0}};
    writeFile("a.inp", paramFile(m));
    m.points = 7;
    writeFile("b.inp", paramFile(m));
    writeFile("temp.3D", kDefaultGround);
    writeFile("FORT7", "earlier report\r\n");
    writeFile("FORT10", "earlier echo\r\n");
    writeFile("b.prn", " 1.00000E+00 2.00000E+00\r\n");

    PausedChild first(0, [](std::function<void(int)> pause) {
        kelvd::RunControl control;
        control.threads = 1;
        control.afterPoint = std::move(pause);
        return simrunFiles("a.inp", "a.prn", "temp.3D", control);
    });
    ASSERT_TRUE(first.reached());
    const auto during = contents(".");

    // Another user's run (a lock file needs only to be read).
    if (geteuid() == 0) {
        fs::permissions(dir_, fs::perms::all);
        const pid_t other = fork();
        if (other == 0) {
            if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
                _exit(98);
            _exit(simrunFiles("b.inp", "b.prn", "temp.3D"));
        }
        int status = 0;
        ASSERT_EQ(waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kelvd::errors::kFolderBusy) << status;
        EXPECT_EQ(contents("."), during);
    }
    {
        // Through the exports, as the program runs it.
        LoadedEngine lib;
        ASSERT_TRUE(lib.loaded()) << dlerror();
        EXPECT_EQ(lib.run("b.inp", "b.prn", "temp.3D"), kelvd::errors::kFolderBusy);
        EXPECT_EQ(lib.progress(), 0);
        EXPECT_EQ(contents("."), during);
    }

    ASSERT_EQ(first.resume(), 0);
    EXPECT_NE(readFile("FORT7"), "earlier report\r\n");
    const std::string plot = readFile("a.prn");
    EXPECT_EQ(std::count(plot.begin(), plot.end(), '\n'), 5);
    // The folder is free again.
    EXPECT_EQ(simrunFiles("b.inp", "b.prn", "temp.3D"), 0);
    const std::string second = readFile("b.prn");
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 7);
}
