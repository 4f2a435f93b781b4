// Many callers on many threads starting and stopping runs at once: every call sees "busy" or a clean
// start, and at most one run thread ever exists. Runs under ThreadSanitizer with the run_state label.
#include "../engine_test_support.h"
#include "../loaded_engine.h"

#include "HangBackstop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <dlfcn.h>

using namespace kelvd_test;
namespace fs = std::filesystem;

namespace {

// Threads of this process now (each is a folder of /proc/self/task).
size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

class ConcurrentStart : public WorkDir {};

} // namespace

TEST_F(ConcurrentStart, EightThreadsHammeringStartAndStopSeeOneRunAtATime) {
    LoadedEngine lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    Model m;
    m.antennas = {Antenna{0, 0, 14}, Antenna{0, 0, 28}};
    m.ground = {{0, 0}, {20000, 0}};
    m.points = 1; // one point: the run evaluates it on its own thread, with no point workers
    writeFile("ok.inp", paramFile(m));
    writeFile("temp.3D", kDefaultGround);
    // One run first, so that any thread a sanitizer starts with the first thread exists before counting.
    ASSERT_EQ(lib.run("ok.inp", "ok.prn", "temp.3D"), 0);

    constexpr int kCallers = 8;
    constexpr int kRounds = 600;       // calls per caller at least
    constexpr int kWantedStarts = 500; // runs started in all: the callers go on until then
    const auto until = backstop::Deadline();
    const size_t base = threadCount();
    std::atomic<int> started{0}, refused{0}, odd{0}, callersDone{0};
    std::atomic<size_t> mostThreads{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t) {
        callers.emplace_back([&, t] {
            std::mt19937 rng(static_cast<unsigned>(t));
            for (int i = 0;
                 i < kRounds || (started.load() < kWantedStarts && std::chrono::steady_clock::now() < until);
                 ++i) {
                switch (rng() % 4) {
                case 0: // fails at once: the case that used to abort the process
                case 1: {
                    const int rc = lib.start(rng() % 2 ? "missing.inp" : "ok.inp", "ok.prn", "temp.3D");
                    (rc == 0 ? started : rc == 1 ? refused : odd)++;
                    break;
                }
                case 2:
                    lib.stop();
                    break;
                default: {
                    const int p = lib.progress();
                    const int e = lib.lastError();
                    if (p < 0 || p > 100 || e < 0 || e > 11)
                        odd++;
                    break;
                }
                }
                // A caller pausing now and then, as callers do, so that runs get the cores to end on.
                if (rng() % 4 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 200));
            }
            callersDone++;
        });
    }
    // The test's own thread watches: the callers, itself, and at most one run thread. A run thread that
    // start() has just joined may still be listed for a moment while the kernel finishes its exit (join
    // returns when the thread has left user space, before its task is released), so one more is allowed;
    // two run threads alive together would show as two more.
    while (callersDone.load() < kCallers) {
        const size_t n = threadCount();
        if (n > mostThreads.load())
            mostThreads = n;
        std::this_thread::yield();
    }
    for (auto& c : callers)
        c.join();

    EXPECT_EQ(odd.load(), 0);
    // Short only when the backstop ended the callers: runs that never end refuse every start.
    EXPECT_GE(started.load(), kWantedStarts);
    EXPECT_GT(refused.load(), 0);
    EXPECT_LE(mostThreads.load(), base + kCallers + 2);
    std::printf("%d started, %d refused, at most %zu threads (base %zu)\n", started.load(), refused.load(),
                mostThreads.load(), base);

    // The last run ends as any run does, and the library goes on working.
    const int last = lib.wait();
    EXPECT_TRUE(last == 0 || last == 1 || last == 2) << last;
    EXPECT_EQ(lib.run("ok.inp", "ok.prn", "temp.3D"), 0);
    const std::string plot = readFile("ok.prn");
    EXPECT_EQ(std::count(plot.begin(), plot.end(), '\n'), 1);
}
