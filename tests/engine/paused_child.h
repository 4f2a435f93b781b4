#ifndef KELVD_PAUSED_CHILD_H
#define KELVD_PAUSED_CHILD_H

// A run in a child process that halts after a chosen point and waits there for the test, which then
// lets it go on or kills it: a moment the code reaches, chosen by a count, never by a time. Fork it
// before the test starts threads of its own (a loaded library, a hang watch).

#include "HangBackstop.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvd_test {

class PausedChild {
public:
    // The child runs body with an afterPoint hook that, after point `at`, tells the test and waits for
    // its word; body's result is the child's exit status.
    PausedChild(int at, const std::function<int(std::function<void(int)>)>& body) {
        int toTest[2], toChild[2];
        if (::pipe(toTest) != 0 || ::pipe(toChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toTest[0]);
            ::close(toChild[1]);
            const int tell = toTest[1], hear = toChild[0];
            const auto pause = [at, tell, hear](int point) {
                if (point != at)
                    return;
                const char c = 'p';
                char word = 0;
                if (::write(tell, &c, 1) != 1 || ::read(hear, &word, 1) != 1)
                    ::_exit(99);
            };
            ::_exit(body(pause));
        }
        ::close(toTest[1]);
        ::close(toChild[0]);
        hear_ = toTest[0];
        tell_ = toChild[1];
    }
    ~PausedChild() {
        if (pid_ > 0)
            kill();
        for (const int fd : {hear_, tell_})
            if (fd >= 0)
                ::close(fd);
    }
    PausedChild(const PausedChild&) = delete;
    PausedChild& operator=(const PausedChild&) = delete;

    // Waits until the child has reached the point: true, or false when it ended (or hung) first.
    bool reached() {
        pollfd p{hear_, POLLIN, 0};
        char c = 0;
        const int ms = static_cast<int>(std::chrono::milliseconds(backstop::kLimit).count());
        return pid_ > 0 && ::poll(&p, 1, ms) == 1 && ::read(hear_, &c, 1) == 1;
    }
    // Kills the child at once and reaps it; true when the kill ended it.
    bool kill() {
        ::kill(pid_, SIGKILL);
        const int status = reap();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // Lets the child go on; its exit status, or -1 when it did not exit by itself.
    int resume() {
        const char c = 'g';
        if (::write(tell_, &c, 1) != 1)
            return -1;
        const int status = reap();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int reap() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

    pid_t pid_ = -1;
    int hear_ = -1, tell_ = -1;
};

} // namespace kelvd_test

#endif
