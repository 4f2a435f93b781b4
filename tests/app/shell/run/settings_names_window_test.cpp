// A model whose folder's name holds a comma, through the settings file Pellic.ini: loaded from the
// menu bar it is remembered whole, and the next start loads it again and runs it in its own folder.
// An older settings file that cut such a name at its comma loads nothing and says why, and the first
// run then writes nothing under the cut names.
#include "RunWindowFixture.h"

#include "platform/ui/testing/UserInput.h"
#include "shell/settings/SettingsFile.h"

using namespace shell;

namespace {

class SettingsNames : public RunWindow {
protected:
    // The program ended and started again in the scratch folder.
    class frmMain& Restarted() {
        plat::DeleteWindowInstances();
        Model() = ModelVariables{};
        MainShellState() = ShellState{};
        fs::current_path(dir_);
        return Started();
    }
};

TEST_F(SettingsNames, AFolderWithACommaIsRememberedWholeAndRunInItself) {
    const std::string site = PutSiteIn("site,2026");
    const std::string folder = (dir_ / "site,2026").string();
    auto& first = Started();
    dialogs_->ExpectFile(site);
    ASSERT_TRUE(plat::testing::ClickMenu(first, {"&File", "&Load Param File"}));
    EXPECT_EQ(Read("Pellic.ini"),
              "\"" + site + "\",\"" + folder + "/cegs_site.prn\",\"" + folder + "/cegs_site.3D\"\r\n, 1\r\n");

    auto& w = Restarted();
    EXPECT_EQ(Model().InFile, site);
    EXPECT_EQ(w.lblInFile->Caption(), site);
    EXPECT_EQ(Model().File3D, folder + "/cegs_site.3D");
    const std::vector<std::string> outside = plat::testing::FolderNames(dir_);
    boxes_->Expect(kOverwrite, plat::vbYes);
    PressF5(w);
    ASSERT_EQ(engine_->starts.size(), 1U);
    EXPECT_EQ(engine_->starts[0].ground, folder + "/cegs_site.3D");
    EXPECT_TRUE(MainRunState().Finished);
    EXPECT_TRUE(fs::is_regular_file(folder + "/cegs_site.prn"));
    EXPECT_EQ(plat::testing::FolderNames(dir_), outside);
}

TEST_F(SettingsNames, AnOlderFileCutAtTheCommaLoadsNothingAndTheRunWritesNothingUnderTheCutNames) {
    const std::string site = PutSiteIn("site,2026");
    const std::string folder = (dir_ / "site,2026").string();
    Put("Pellic.ini", site + "," + folder + "/cegs_site.prn," + folder + "/cegs_site.3D\r\n0, 1\r\n");
    boxes_->Expect(SettingsNamesCutText((dir_ / "Pellic.ini").string()), plat::vbOK);
    auto& w = Started();
    EXPECT_EQ(Model().InFile, "");
    EXPECT_EQ(Model().File3D, "");
    PressF5(w);
    ASSERT_EQ(engine_->starts.size(), 1U);
    EXPECT_EQ(engine_->starts[0].in, "temp.inp");
    EXPECT_EQ(engine_->starts[0].ground, "temp.3D");
    // The cut names: the folder's name up to the comma, and what follows it.
    EXPECT_FALSE(Exists("site"));
    EXPECT_FALSE(Exists("2026"));
    EXPECT_EQ(plat::testing::FolderNames(dir_ / "site,2026"),
              (std::vector<std::string>{"cegs_site.3D", "cegs_site.inp"}));
}

} // namespace
