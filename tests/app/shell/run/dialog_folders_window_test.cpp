// The main window's file dialogs open in the model's own folder: Save and the overwrite question's
// save dialog, after a model loaded from another folder than the current one. A model in a folder
// whose name the dialog cannot show (no UTF-8 text) is never saved elsewhere: each dialog is refused
// with a message that names the file, and nothing is written or run.
#include "RunWindowFixture.h"

#include "platform/services/DialogPaths.h"
#include "platform/ui/testing/UserInput.h"

using namespace shell;

namespace {

class DialogFolders : public RunWindow {};

TEST_F(DialogFolders, AFolderTheDialogCannotShowIsSaidAndNothingIsWritten) {
    const std::string folder = "caf\xE9";
    const std::string site = PutSiteIn(folder);
    Put("Pellic.ini", site + ",," + (dir_ / folder / "cegs_site.3D").string() + "\r\n0, 1\r\n");
    auto& w = Started();
    ASSERT_EQ(Model().InFile, site);
    const std::string model = Read(folder + "/cegs_site.inp");
    const std::vector<std::string> names = plat::testing::FolderNames(dir_);

    boxes_->Expect(plat::DialogPathRefusedText(site), plat::vbOK);
    ASSERT_TRUE(plat::testing::ClickMenu(w, {"&File", "&Save Param File"}));
    // The overwrite question answered No asks for another name, in the same folder.
    boxes_->Expect(kOverwrite, plat::vbNo);
    boxes_->Expect(plat::DialogPathRefusedText((dir_ / folder).string()), plat::vbOK);
    PressF5(w);

    EXPECT_TRUE(dialogs_->Requests().empty());
    EXPECT_TRUE(engine_->starts.empty());
    EXPECT_EQ(Model().InFile, site);
    EXPECT_EQ(w.lblInFile->Caption(), site);
    EXPECT_EQ(Read(folder + "/cegs_site.inp"), model);
    EXPECT_EQ(plat::testing::FolderNames(dir_ / folder),
              (std::vector<std::string>{"cegs_site.3D", "cegs_site.inp"}));
    EXPECT_EQ(plat::testing::FolderNames(dir_), names);
}

TEST_F(DialogFolders, DialogsOpenInTheLoadedModelsFolderNotTheCurrentOne) {
    const std::string first = PutSiteIn("first");
    const std::string second = PutSiteIn("caf\xC3\xA9");
    const std::string secondFolder = (dir_ / "caf\xC3\xA9").string();
    Put("Pellic.ini", first + ",,\r\n0, 1\r\n");
    auto& w = Started();
    ASSERT_EQ(fs::current_path(), dir_ / "first");

    dialogs_->ExpectFile(second);
    ASSERT_TRUE(plat::testing::ClickMenu(w, {"&File", "&Load Param File"}));
    ASSERT_EQ(Model().InFile, second);
    dialogs_->ExpectCancel();
    ASSERT_TRUE(plat::testing::ClickMenu(w, {"&File", "&Save Param File"}));
    dialogs_->ExpectCancel();
    ASSERT_TRUE(plat::testing::ClickMenu(w, {"&File", "Change &3D Filename"}));
    boxes_->Expect(kOverwrite, plat::vbNo);
    dialogs_->ExpectCancel();
    PressF5(w);

    const auto& requests = dialogs_->Requests();
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[0].startFolder, (dir_ / "first").string());
    for (std::size_t i = 1; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].startFolder, secondFolder);
    }
    EXPECT_EQ(requests[3].fileName, "");
    EXPECT_TRUE(engine_->starts.empty());
}

} // namespace
