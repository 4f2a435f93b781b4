// A save removes from its folder the temporary files nobody writes any more, and nothing else: not
// one whose writer still holds it, wherever that writer runs (another PID namespace), not one that
// changed lately, not other names, not folders, not what a link leads to.
#include "DeadProcess.h"
#include "HangBackstop.h"
#include "platform/text/AtomicFile.h"
#include "platform/text/LeftoverTemporaries.h"
#include "platform/ui/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LeftoverTemporariesTest : public plat::testing::ScratchFolderTest {
protected:
    LeftoverTemporariesTest() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "LeftoverTemporaries") {}
};

timespec Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// The time at which every file made so far has been quiet longer than clean-up asks.
timespec Later() {
    timespec later = Now();
    later.tv_sec += std::chrono::seconds(plat::kAbandonedAfter).count() + 60;
    return later;
}

// One end of a pipe between a test and a process it started: a byte says "go on".
class Signal {
public:
    Signal() { EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0); }
    ~Signal() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void Send(char byte = 'y') const { EXPECT_EQ(::write(ends_[1], &byte, 1), 1); }
    // Whether the byte came before the backstop and said yes.
    bool Wait() const {
        pollfd p{ends_[0], POLLIN, 0};
        char byte = 0;
        return ::poll(&p, 1, backstop::kLimitMs) == 1 && ::read(ends_[0], &byte, 1) == 1 && byte == 'y';
    }

private:
    int ends_[2] = {-1, -1};
};

// The exit status of a child, after the backstop at the latest (then it is killed).
int ExitStatus(pid_t child) {
    const auto deadline = backstop::Deadline();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        ::usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another process holds a lock on a file while it lives, as a writer does on its staged file.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        child_ = ::fork();
        if (child_ == 0) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(2);
            locked_.Send();
            ::_exit(release_.Wait() ? 0 : 3);
        }
        EXPECT_TRUE(locked_.Wait());
    }
    ~LockHolder() {
        release_.Send();
        EXPECT_EQ(ExitStatus(child_), 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    Signal locked_, release_;
    pid_t child_ = -1;
};

} // namespace

TEST_F(LeftoverTemporariesTest, OnlyQuietUnheldTemporariesAreRemoved) {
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
        {"a program that is gone", plat::TemporaryFileName(dead, 0), file, true},
        // Process ids say nothing: this one is kept by its lock below, not by a live id.
        {"this program's own id", plat::TemporaryFileName(::getpid(), 4000000000u), file, true},
        {"held by its writer", plat::TemporaryFileName(dead, 1), file, false},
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
    const auto present = [&](const Case& c) {
        return fs::exists(fs::symlink_status(dir_ / "folder" / c.name));
    };

    // Fresh files are no one's leftovers yet, whoever wrote them: a save keeps them all.
    const plat::FileWriteResult saved = plat::WriteFileAtomically("folder/model.inp", "model\r\n");
    ASSERT_TRUE(saved) << saved.reason;
    for (const Case& c : cases)
        EXPECT_TRUE(present(c)) << c.what;

    {
        const LockHolder writer(dir_ / "folder" / plat::TemporaryFileName(dead, 1));
        plat::RemoveLeftoverTemporaries(dir_ / "folder", Later());
        for (const Case& c : cases)
            EXPECT_EQ(present(c), !c.removed) << c.what;
    }
    // Once its writer lets go and it has been quiet, it goes too.
    plat::RemoveLeftoverTemporaries(dir_ / "folder", Later());
    EXPECT_FALSE(fs::exists(dir_ / "folder" / plat::TemporaryFileName(dead, 1)));
    EXPECT_EQ(Read("folder/precious.inp"), "kept\r\n");
    EXPECT_EQ(Read("folder/model.inp"), "model\r\n");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir_ / "folder" / plat::TemporaryFileName(dead, 2))));
    // A folder that cannot be read is no failure.
    plat::RemoveLeftoverTemporaries(dir_ / "no such folder", Later());
}

// A writer in a PID namespace of its own (a container sharing the folder) stages a save under a
// process id that, seen from here, no process holds. The saves and clean-ups of this side leave its
// staged file alone, and its save ends whole.
TEST_F(LeftoverTemporariesTest, AWriterInAnotherPidNamespaceKeepsItsStagedFile) {
    const pid_t unseen = DeadPid(); // the writer's id inside its namespace
    ASSERT_EQ(::kill(unseen, 0), -1);
    fs::create_directory("shared");
    const Signal staged, go;
    // A step that fails ends the writer's side at once, with its own exit code.
    const auto fail = [&staged](int code) {
        staged.Send('n');
        ::_exit(code);
    };
    const pid_t outer = ::fork();
    if (outer == 0) {
        if (::unshare(CLONE_NEWPID) != 0)
            fail(10);
        const pid_t init = ::fork(); // the namespace's first process, id 1 there
        if (init == 0) {
            // The next process of the namespace takes the id `unseen`.
            std::ofstream(fs::path("/proc/sys/kernel/ns_last_pid")) << unseen - 1;
            const pid_t writer = ::fork();
            if (writer == 0) {
                if (::getpid() != unseen)
                    fail(11);
                plat::StagedFile file("shared/model.inp", "the container's model\r\n");
                if (!file.Staged())
                    fail(12);
                staged.Send();
                if (!go.Wait())
                    ::_exit(13);
                ::_exit(file.PutInPlace() ? 0 : 14);
            }
            ::_exit(ExitStatus(writer));
        }
        ::_exit(ExitStatus(init));
    }
    ASSERT_TRUE(staged.Wait()) << "the writer never staged its file (exit " << ExitStatus(outer) << ")";
    const std::vector<std::string> names = plat::testing::FolderNames("shared");
    ASSERT_EQ(names.size(), 1U);
    EXPECT_TRUE(names[0].starts_with(".pellon-" + std::to_string(unseen) + "-")) << names[0];

    ASSERT_TRUE(plat::WriteFileAtomically("shared/other.inp", "this side's model\r\n"));
    plat::RemoveLeftoverTemporaries("shared", Later());
    EXPECT_TRUE(fs::exists(fs::path("shared") / names[0]));

    go.Send();
    EXPECT_EQ(ExitStatus(outer), 0);
    EXPECT_EQ(Read("shared/model.inp"), "the container's model\r\n");
    EXPECT_EQ(Read("shared/other.inp"), "this side's model\r\n");
    EXPECT_EQ(plat::testing::FolderNames("shared"), (std::vector<std::string>{"model.inp", "other.inp"}));
}
