// Run files the engine could not open, said for what they are before anything reaches the engine: F5
// on a model whose path is longer than the engine's limit names the file and the limit, and a 3D
// ground file that is a FIFO, chosen from the menu bar or named by a model loaded, is named as one.
#include "RunWindowFixture.h"

#include <sys/stat.h>

#include "platform/ui/testing/UserInput.h"
#include "shell/run/logic/RunInputCheck.h"

using namespace shell;

namespace {

using RunFileNames = RunWindow;

TEST_F(RunFileNames, F5OnAModelPathLongerThanTheEngineOpensSaysSoAndRunsNothing) {
    // Folders deep enough that the parameter file's path is beyond the limit.
    fs::path folder = dir_;
    while (folder.string().size() + std::string("/cegs_site.inp").size() <= kEnginePathLimit)
        folder /= std::string(40, 'd');
    fs::create_directories(folder);
    fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.3D", folder / "cegs_site.3D");
    fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.inp", folder / "cegs_site.inp");
    const std::string site = (folder / "cegs_site.inp").string();
    Put("Pellic.ini", site + ",,\r\n0, 1\r\n");
    auto& w = Started();
    ASSERT_EQ(Model().InFile, site);
    boxes_->Expect(kOverwrite, plat::vbYes);
    boxes_->Expect(
        "The parameter file " + site + " has a path of " + std::to_string(site.size()) +
            " characters, longer than the engine's limit of 255 characters: the run cannot open it.",
        plat::vbOK);
    PressF5(w);
    EXPECT_EQ(boxes_->Shown().back().buttons, plat::vbOKOnly | plat::vbExclamation);
    EXPECT_TRUE(engine_->starts.empty());
    EXPECT_FALSE(MainRunState().Finished);
    EXPECT_EQ(MainRunState().RunCancelled, 1);
}

TEST_F(RunFileNames, AFifoChosenAsTheGroundFileIsNamedAsOne) {
    const std::string site = PutSample("cegs_site.inp");
    const std::string fifo = (dir_ / "pipe.3D").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    auto& w = Started();
    dialogs_->ExpectFile(fifo);
    boxes_->Expect("File Error: " + fifo + " is a FIFO, not a regular file: a 3D ground file must be one.",
                   plat::vbOK);
    ASSERT_TRUE(plat::testing::ClickMenu(w, {"&File", "Change &3D Filename"}));
    EXPECT_EQ(Model().File3D, (dir_ / "cegs_site.3D").string());
    EXPECT_EQ(w.lbl3DFile->Caption(), Model().File3D);
}

TEST_F(RunFileNames, AModelNamingAFifoAsItsGroundFileSaysSoWhenLoaded) {
    std::string text = plat::testing::FileBytes(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.inp");
    text.replace(text.find("cegs_site.3D"), 12, "pipe.3D");
    const std::string site = Put("site.inp", text);
    fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.3D", dir_ / "site.3D");
    const std::string fifo = (dir_ / "pipe.3D").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    auto& w = Started();
    dialogs_->ExpectFile(site);
    const std::string offer = " but a file by that name is in this folder. Use this file?";
    boxes_->Expect(fifo + " is a FIFO, not a regular file.\r\n" + offer, plat::vbYes);
    ASSERT_TRUE(plat::testing::ClickMenu(w, {"&File", "&Load Param File"}));
    EXPECT_EQ(Model().InFile, site);
    EXPECT_EQ(Model().File3D, (dir_ / "site.3D").string());
    EXPECT_EQ(w.lbl3DFile->Caption(), Model().File3D);
}

} // namespace
