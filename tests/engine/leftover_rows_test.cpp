// A run killed with its program leaves neither a plot file nor, after the next run in that folder,
// its rows file; the next run removes only rows files of processes that are gone.
#include "leftover_rows.h"

#include "engine_test_support.h"
#include "loaded_engine.h"
#include "simrun_files.h"
#include "DeadProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvd_test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Model oneAntenna() {
    Model m;
    m.antennas = {Antenna{0, 0, 14, 0, 0, 0, 0, 0.5, 180, 1, 0}};
    m.points = 5;
    return m;
}

class LeftoverRows : public WorkDir {};

} // namespace

TEST_F(LeftoverRows, OnlyRowsFilesOfProcessesThatAreGoneAreRemoved) {
    const pid_t dead = DeadPid();
    ASSERT_EQ(kill(dead, 0), -1);
    const std::string ofDead = ".kelvd-" + std::to_string(dead);
    fs::create_directory("folder");
    writeFile("folder/precious.prn", "kept\r\n");
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string&)> make;
        bool removed;
    };
    const auto file = [](const std::string& name) { writeFile("folder/" + name, "rows\r\n"); };
    const std::vector<Case> cases = {
        {"this process's own", kelvd::RowsFileName(getpid(), 7), file, false},
        {"a process still running", kelvd::RowsFileName(1, 0), file, false},
        {"a process that is gone", kelvd::RowsFileName(dead, 0), file, true},
        {"gone, a large serial", kelvd::RowsFileName(dead, 4294967295u), file, true},
        {"another extension", ofDead + "-1.prn.bak", file, false},
        {"the program's own temporary", ".pellon-" + std::to_string(dead) + "-1.tmp", file, false},
        {"no serial", ofDead + ".prn", file, false},
        {"a leading zero", ".kelvd-0" + std::to_string(dead) + "-1.prn", file, false},
        {"a signed serial", ofDead + "-+1.prn", file, false},
        {"not hidden", "kelvd-" + std::to_string(dead) + "-1.prn", file, false},
        {"a folder of the pattern's name", kelvd::RowsFileName(dead, 2),
         [](const std::string& name) { fs::create_directory("folder/" + name); }, false},
        {"a symbolic link of the pattern's name", kelvd::RowsFileName(dead, 3),
         [](const std::string& name) { fs::create_symlink("precious.prn", "folder/" + name); }, true},
        {"a link to a folder", kelvd::RowsFileName(dead, 4),
         [](const std::string& name) { fs::create_directory_symlink("..", "folder/" + name); }, true},
    };
    for (const Case& c : cases)
        c.make(c.name);
    kelvd::RemoveLeftoverRows((dir_ / "folder").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fs::exists(fs::symlink_status("folder/" + c.name)), !c.removed);
    }
    EXPECT_EQ(readFile("folder/precious.prn"), "kept\r\n");
    EXPECT_TRUE(fs::exists("folder/" + kelvd::RowsFileName(dead, 2) + "/."));
    // A folder that cannot be read is no failure.
    kelvd::RemoveLeftoverRows((dir_ / "no such folder").string());
}

// The program killed during a run (here the process running it kills itself after the first point):
// no plot file appears under the plot file's name. The next run in that folder writes the plot file
// and removes the rows file the killed run left.
TEST_F(LeftoverRows, KilledRunLeavesNoPlotFileAndTheNextRunClearsItsRows) {
    writeFile("site.inp", paramFile(oneAntenna()));
    writeFile("site.3D", kDefaultGround);
    fs::create_directory("out");
    // Before the library is loaded: the test process has no other thread when it forks.
    const pid_t child = fork();
    if (child == 0) {
        kelvd::RunControl control;
        control.threads = 1;
        control.afterPoint = [](int) { kill(getpid(), SIGKILL); };
        simrunFiles("site.inp", "out/site.prn", "site.3D", control);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = entries("out");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".kelvd-" + std::to_string(child) + "-", 0), 0u) << left[0];

    LoadedEngine lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    ASSERT_EQ(lib.run("site.inp", "out/site.prn", "site.3D"), 0);
    EXPECT_EQ(entries("out"), std::vector<std::string>{"site.prn"});
    const std::string plot = readFile("out/site.prn");
    EXPECT_EQ(std::count(plot.begin(), plot.end(), '\n'), 5);
}
