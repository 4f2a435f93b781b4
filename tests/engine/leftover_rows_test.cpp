// The files a run stages beside its outputs: a killed run leaves the plot file, "FORT7" and "FORT10" as
// they were, and its staged files only until a later run finds them abandoned (their lock free and
// unchanged for long); a live writer's files, whatever process namespace it runs in, are never taken.
#include "leftover_rows.h"

#include "DeadProcess.h"
#include "engine_test_support.h"
#include "loaded_engine.h"
#include "paused_child.h"
#include "simrun_files.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>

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

bool isStaged(const std::string& name) {
    return name.rfind(".kelvd-", 0) == 0 && name != ".kelvd-run.lock";
}

// Sets an entry's (not a link's target's) time to just past the age at which it counts as abandoned.
void age(const fs::path& path) {
    const auto then = std::chrono::system_clock::now() - kelvd::kAbandonedAfter - std::chrono::minutes(1);
    const timespec t{std::chrono::system_clock::to_time_t(then), 0};
    const timespec times[2] = {t, t};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

void ageStaged(const fs::path& folder) {
    for (const std::string& name : entries(folder))
        if (isStaged(name))
            age(folder / name);
}

Model oneAntenna(int points = 5) {
    Model m;
    m.antennas = {Antenna{0, 0, 14, 0, 0, 0, 0, 0.5, 180, 1, 0}};
    m.points = points;
    return m;
}

class LeftoverRows : public WorkDir {};

} // namespace

TEST_F(LeftoverRows, OnlyStagedFilesProvenAbandonedAreRemoved) {
    const pid_t dead = DeadPid();
    const std::string ofDead = ".kelvd-" + std::to_string(dead);
    fs::create_directory("folder");
    writeFile("folder/precious.prn", "kept\r\n");
    // A writer's lock, held on another open file than the cleaner's.
    int held = -1;
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string&)> make;
        bool old;
        bool removed;
    };
    const auto file = [](const std::string& name) { writeFile("folder/" + name, "rows\r\n"); };
    const auto locked = [&](const std::string& name) {
        writeFile("folder/" + name, "rows\r\n");
        held = ::open(("folder/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    };
    const std::vector<Case> cases = {
        {"unlocked and old", kelvd::StagedFileName(dead, 0), file, true, true},
        {"a large serial", kelvd::StagedFileName(dead, 4294967295u), file, true, true},
        // The process id says nothing: it may be one of another PID namespace or machine.
        {"of a process still running", kelvd::StagedFileName(1, 0), file, true, true},
        {"of this process", kelvd::StagedFileName(getpid(), 7), file, true, true},
        {"changed lately (a writer on a file system without locks)", kelvd::StagedFileName(dead, 1), file,
         false, false},
        {"locked by its writer", kelvd::StagedFileName(dead, 5), locked, true, false},
        {"another extension", ofDead + "-1.prn.bak", file, true, false},
        {"the program's own temporary", ".pellon-" + std::to_string(dead) + "-1.tmp", file, true, false},
        {"no serial", ofDead + ".prn", file, true, false},
        {"a leading zero", ".kelvd-0" + std::to_string(dead) + "-1.prn", file, true, false},
        {"a signed serial", ofDead + "-+1.prn", file, true, false},
        {"not hidden", "kelvd-" + std::to_string(dead) + "-1.prn", file, true, false},
        {"a folder of the pattern's name", kelvd::StagedFileName(dead, 2),
         [](const std::string& name) { fs::create_directory("folder/" + name); }, true, false},
        {"a symbolic link of the pattern's name", kelvd::StagedFileName(dead, 3),
         [](const std::string& name) { fs::create_symlink("precious.prn", "folder/" + name); }, true, true},
        {"a new symbolic link", kelvd::StagedFileName(dead, 6),
         [](const std::string& name) { fs::create_symlink("precious.prn", "folder/" + name); }, false, false},
        {"a link to a folder", kelvd::StagedFileName(dead, 4),
         [](const std::string& name) { fs::create_directory_symlink("..", "folder/" + name); }, true, true},
    };
    for (const Case& c : cases) {
        c.make(c.name);
        if (c.old)
            age("folder/" + c.name);
    }
    age("folder/precious.prn");
    kelvd::RemoveAbandonedFiles((dir_ / "folder").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fs::exists(fs::symlink_status("folder/" + c.name)), !c.removed);
    }
    EXPECT_EQ(readFile("folder/precious.prn"), "kept\r\n");
    EXPECT_TRUE(fs::exists("folder/" + kelvd::StagedFileName(dead, 2) + "/."));
    // Once its writer is gone, the locked file goes too.
    ::close(held);
    kelvd::RemoveAbandonedFiles((dir_ / "folder").string());
    EXPECT_FALSE(fs::exists("folder/" + kelvd::StagedFileName(dead, 5)));
    // A folder that cannot be read is no failure.
    kelvd::RemoveAbandonedFiles((dir_ / "no such folder").string());
}

// The program killed during a run, after its first, a middle or its last point: the plot file, the
// report and the echo of the earlier run are left byte for byte, and nothing new appears under their
// names. The next run in that folder, once the killed run's files are old, removes them and replaces
// the three.
TEST_F(LeftoverRows, KilledRunLeavesPlotReportAndEchoAsTheyWere) {
    const Model m = oneAntenna(5);
    writeFile("site.inp", paramFile(m));
    writeFile("site.3D", kDefaultGround);
    fs::create_directory("out");
    const std::string oldPlot = " 1.00000E+00 2.00000E+00\r\n", oldReport(300000, 'r'), oldEcho(200000, 'e');
    const int stops[] = {0, 2, m.points - 1};
    for (size_t kills = 1; kills <= std::size(stops); ++kills) {
        const int at = stops[kills - 1];
        SCOPED_TRACE(at);
        writeFile("out/site.prn", oldPlot);
        writeFile("FORT7", oldReport);
        writeFile("FORT10", oldEcho);
        PausedChild child(at, [](std::function<void(int)> pause) {
            kelvd::RunControl control;
            control.threads = 1;
            control.afterPoint = std::move(pause);
            return simrunFiles("site.inp", "out/site.prn", "site.3D", control);
        });
        ASSERT_TRUE(child.reached());
        ASSERT_TRUE(child.kill());
        EXPECT_EQ(readFile("out/site.prn"), oldPlot);
        EXPECT_EQ(readFile("FORT7"), oldReport);
        EXPECT_EQ(readFile("FORT10"), oldEcho);
        // Each killed run's rows, report and echo are left staged beside them.
        const std::vector<std::string> out = entries("out"), here = entries(".");
        EXPECT_EQ(std::count_if(out.begin(), out.end(), isStaged), static_cast<long>(kills));
        EXPECT_EQ(std::count_if(here.begin(), here.end(), isStaged), static_cast<long>(2 * kills));
    }
    // The run just killed left files that are not yet old: they stay until they are.
    fs::create_directory("other");
    writeFile("other/site.inp", paramFile(m));
    writeFile("other/site.3D", kDefaultGround);
    fs::current_path("other");
    ASSERT_EQ(simrunFiles("site.inp", "../out/site.prn", "site.3D"), 0);
    EXPECT_EQ(entries("../out").size(), 4u);
    fs::current_path(dir_);
    ageStaged("out");
    ageStaged(".");

    LoadedEngine lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    ASSERT_EQ(lib.run("site.inp", "out/site.prn", "site.3D"), 0);
    EXPECT_EQ(entries("out"), std::vector<std::string>{"site.prn"});
    for (const std::string& name : entries("."))
        EXPECT_FALSE(isStaged(name)) << name;
    const std::string plot = readFile("out/site.prn");
    EXPECT_EQ(std::count(plot.begin(), plot.end(), '\n'), m.points);
    EXPECT_NE(readFile("FORT7"), oldReport);
    EXPECT_NE(readFile("FORT10"), oldEcho);
}

// A writer in another PID namespace (a container sharing the folder) with files long unchanged and a
// process id that no process of this namespace holds: a run here writing its plot file into the same
// folder leaves the writer's files, and the writer finishes.
TEST_F(LeftoverRows, WriterInAnotherPidNamespaceKeepsItsFiles) {
    const pid_t dead = DeadPid();
    for (const char* folder : {"shared", "container", "host"})
        fs::create_directory(folder);
    for (const char* folder : {"container", "host"}) {
        writeFile(fs::path(folder) / "site.inp", paramFile(oneAntenna(5)));
        writeFile(fs::path(folder) / "site.3D", kDefaultGround);
    }
    PausedChild container(1, [dead](std::function<void(int)> pause) {
        if (::unshare(CLONE_NEWPID) != 0)
            return 77;
        // The next process of the new namespace gets the id that is free here, as a container's may.
        std::FILE* last = std::fopen("/proc/sys/kernel/ns_last_pid", "w");
        if (last) {
            std::fprintf(last, "%d", static_cast<int>(dead) - 1);
            std::fclose(last);
        }
        const pid_t writer = ::fork();
        if (writer == 0) {
            fs::current_path("container");
            kelvd::RunControl control;
            control.threads = 1;
            control.afterPoint = std::move(pause);
            ::_exit(simrunFiles("site.inp", "../shared/a.prn", "site.3D", control));
        }
        int status = 0;
        ::waitpid(writer, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
    });
    if (!container.reached()) {
        const int status = container.resume();
        if (status == 77)
            GTEST_SKIP() << "no new PID namespace here (needs root)";
        FAIL() << "the writer ended early: " << status;
    }
    ageStaged("shared");
    ageStaged("container");
    fs::current_path("host");
    EXPECT_EQ(simrunFiles("site.inp", "../shared/b.prn", "site.3D"), 0);
    fs::current_path(dir_);
    EXPECT_EQ(container.resume(), 0);
    const std::string a = readFile("shared/a.prn");
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 5);
    EXPECT_EQ(readFile("shared/b.prn"), a);
    EXPECT_EQ(entries("shared"), (std::vector<std::string>{"a.prn", "b.prn"}));
}
