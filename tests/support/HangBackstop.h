#ifndef TESTS_SUPPORT_HANGBACKSTOP_H
#define TESTS_SUPPORT_HANGBACKSTOP_H

// The one wall-clock limit of the tests. A test bounds its work by counts the code keeps and never
// judges a speed; a limit in time only keeps a hang from holding the run for ever. It lies far above
// the slowest build (sanitizers, a machine loaded by other builds), so that code that is merely slow
// never reaches it. ctest's limit per test lies above it (cmake/PellonTests.cmake), so that a hang is
// told by the test that met it.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace backstop {

inline constexpr std::chrono::minutes kLimit{5};
// The same for Qt's waits, which take milliseconds.
inline constexpr int kLimitMs = static_cast<int>(std::chrono::milliseconds(kLimit).count());

// The point in time at which a wait that starts now gives up.
inline std::chrono::steady_clock::time_point Deadline() {
    return std::chrono::steady_clock::now() + kLimit;
}

// Watches the scope it lives in: a scope that has not ended after kLimit ends the test program with
// `what` named. For calls that must never block (a file opened without waiting for a FIFO's other
// end): such a call has no other way to fail than to hang, and the test's objects stay in use by it,
// so nothing short of ending the program is safe.
class HangWatch {
public:
    explicit HangWatch(std::string what) : what_(std::move(what)), thread_([this] { Watch(); }) {}
    ~HangWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (!ended_.wait_for(lock, kLimit, [this] { return done_; })) {
            std::fprintf(stderr, "%s: still not done after %d minutes, taken as a hang\n", what_.c_str(),
                         static_cast<int>(kLimit.count()));
            std::fflush(stdout); // what the test has told so far
            std::_Exit(1);
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_; // last: it starts watching once the members above exist
};

} // namespace backstop

#endif
