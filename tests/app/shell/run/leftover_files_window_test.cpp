// F5 in a folder where a killed Pellon left its temporary parameter file and a killed run its plot rows
// (long unchanged, as the engine requires before it takes them for abandoned): the save and the run
// remove them, and keep those of another Pellon still running there.
#include "RunWindowFixture.h"
#include "DeadProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kOverwrite[] = "Parameter File Exists.\rOverwrite? ";



} // namespace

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
    EXPECT_EQ(plat::testing::FolderNames(dir_),
              (std::vector<std::string>{".kelvd-" + running + "-0.prn", ".kelvd-run.lock",
                                        ".pellon-" + running + "-0.tmp", "FORT10", "FORT7", "Pellic.ini",
                                        "cegs_site.3D", "cegs_site.inp", "cegs_site.prn"}));
}
