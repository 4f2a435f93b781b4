// F5 in a folder where a killed run left its plot rows (long unchanged, as the engine requires before it
// takes them for abandoned): the run removes them, and keeps those of another run still going there. The
// save's temporary files are judged by their lock and their age, not by a process id: a fresh one,
// whoever wrote it, stays (the removal of quiet ones is shown in the platform's tests, which can move
// "now").
#include "DeadProcess.h"
#include "RunWindowFixture.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST_F(RunWindow, F5RemovesWhatKilledProgramsLeftBesideTheModel) {
    const std::string dead = std::to_string(DeadPid());
    const std::string running = std::to_string(::getppid());
    PutSample("cegs_site.inp");
    for (const std::string& name : {".pellon-" + dead + "-0.tmp", ".kelvd-" + dead + "-0.prn",
                                    ".pellon-" + running + "-0.tmp", ".kelvd-" + running + "-0.prn"})
        Put(name, "left\r\n");
    // An hour old: the engine leaves a staged file that changed within minutes (its writer may run
    // where its lock is not seen).
    const timespec hourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / (".kelvd-" + dead + "-0.prn")).c_str(), times, 0), 0);
    auto& w = Started();
    boxes_->Expect(kOverwrite, plat::vbYes);
    PressF5(w);
    ASSERT_EQ(engine_->starts.size(), 1u);
    ASSERT_TRUE(MainRunState().Finished);
    std::vector<std::string> expected = {".kelvd-" + running + "-0.prn",
                                         ".kelvd-run.lock",
                                         ".pellon-" + dead + "-0.tmp",
                                         ".pellon-" + running + "-0.tmp",
                                         "FORT10",
                                         "FORT7",
                                         "Pellic.ini",
                                         "cegs_site.3D",
                                         "cegs_site.inp",
                                         "cegs_site.prn"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(plat::testing::FolderNames(dir_), expected);
}
