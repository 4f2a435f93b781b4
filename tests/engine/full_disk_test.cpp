// A run on a full file system (a small tmpfs in a mount namespace of its own): the earlier plot file,
// report and echo are left as they were, nothing staged is left beside them, and the report says which
// file could not be written and why, where one more line fits.
#include "error_codes.h"

#include "engine_test_support.h"
#include "simrun_files.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

using namespace kelvd_test;
namespace fs = std::filesystem;

namespace {

constexpr int kNoNamespace = 77;

// Runs body in a child process with a tmpfs of that many KiB mounted on each folder named (created
// in the current one); the child's checks decide its exit status.
int onSmallDisks(const std::vector<std::pair<std::string, int>>& disks, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kNoNamespace);
        for (const auto& [folder, kib] : disks) {
            fs::create_directory(folder);
            const std::string size = "size=" + std::to_string(kib) + "k";
            if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0)
                _exit(kNoNamespace);
        }
        body();
        for (const auto& disk : disks)
            umount(disk.first.c_str());
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fills the file system of folder, then frees `spare` bytes of it again.
void fill(const fs::path& folder, off_t spare) {
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    off_t size = 0;
    for (ssize_t n = 0; (n = ::write(fd, block.data(), block.size())) > 0;)
        size += n;
    ASSERT_EQ(errno, ENOSPC);
    ASSERT_EQ(ftruncate(fd, size > spare ? size - spare : 0), 0);
    ::close(fd);
}

std::vector<std::string> stagedIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(".kelvd-", 0) == 0 && e.path().filename() != ".kelvd-run.lock")
            names.push_back(e.path().filename().string());
    return names;
}

const char* const kOldPlot = " 1.00000E+00 2.00000E+00\r\n";
const char* const kOldReport = "earlier report\r\n";
const char* const kOldEcho = "earlier echo\r\n";

class FullDisk : public WorkDir {
protected:
    void SetUp() override {
        WorkDir::SetUp();
        Model m;
        m.antennas = {Antenna{0, 0, 14, 0, 0, 0, 0, 0.5, 180, 1, 0},
                      Antenna{0, 0, 28, 0, 0, 0, 0, 0.5, 0, 0, 0}};
        m.points = 250;
        model_ = paramFile(m);
    }
    // The run's folder on the disk: the model, its ground file, the earlier outputs.
    void seed(const fs::path& folder) {
        writeFile(folder / "site.inp", model_);
        writeFile(folder / "site.3D", kDefaultGround);
        writeFile(folder / "site.prn", kOldPlot);
        writeFile(folder / "FORT7", kOldReport);
        writeFile(folder / "FORT10", kOldEcho);
    }
    std::string model_;
};

} // namespace

// The report does not fit, one line does: the plot file and the echo stay, the report names the cause.
// With not a byte free, all three stay.
TEST_F(FullDisk, ReportThatDoesNotFitLeavesTheEarlierFilesAndSaysWhy) {
    struct Case {
        const char* what;
        off_t spare;
        std::string report;
    };
    const Case cases[] = {
        {"a few pages free", 16384,
         "  RUN REFUSED: THE REPORT FILE FORT7 CANNOT BE WRITTEN WHOLE: NO SPACE LEFT ON DEVICE\r\n"},
        {"nothing free", 0, kOldReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = onSmallDisks({{"disk", 512}}, [&] {
            seed("disk");
            fill("disk", c.spare);
            fs::current_path("disk");
            EXPECT_EQ(simrunFiles("site.inp", "site.prn", "site.3D"), kelvd::errors::kFileBase + 1 + 3);
            EXPECT_EQ(readFile("FORT7"), c.report);
            EXPECT_EQ(readFile("FORT10"), kOldEcho);
            EXPECT_EQ(readFile("site.prn"), kOldPlot);
            EXPECT_EQ(stagedIn("."), std::vector<std::string>{});
            fs::current_path("..");
        });
        if (status == kNoNamespace)
            GTEST_SKIP() << "no mount namespace here (needs root)";
        EXPECT_EQ(status, 0);
    }
}

// The plot file's own disk full, the report's not: the report is the run's whole report with the
// reason after it, and the earlier plot file stays.
TEST_F(FullDisk, PlotFileThatDoesNotFitIsNamedWithTheReason) {
    const int status = onSmallDisks({{"disk", 2048}, {"disk/plots", 64}}, [&] {
        seed("disk");
        writeFile("disk/plots/site.prn", kOldPlot);
        fill("disk/plots", 0);
        fs::current_path("disk");
        EXPECT_EQ(simrunFiles("site.inp", "plots/site.prn", "site.3D"), kelvd::errors::kFileBase + 1 + 1);
        const std::string report = readFile("FORT7");
        const std::string line =
            "  RUN REFUSED: THE PLOT FILE \"plots/site.prn\" CANNOT BE WRITTEN: NO SPACE LEFT ON "
            "DEVICE; THE EARLIER ONE IS KEPT\r\n";
        ASSERT_GT(report.size(), line.size());
        EXPECT_EQ(report.substr(report.size() - line.size()), line);
        EXPECT_GT(report.size(), 10000u);
        EXPECT_EQ(readFile("plots/site.prn"), kOldPlot);
        EXPECT_EQ(stagedIn("plots"), std::vector<std::string>{});
        EXPECT_EQ(stagedIn("."), std::vector<std::string>{});
        fs::current_path("..");
    });
    if (status == kNoNamespace)
        GTEST_SKIP() << "no mount namespace here (needs root)";
    EXPECT_EQ(status, 0);
}
