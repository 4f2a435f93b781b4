// Paths to and from the file dialogs: every dialog starts in a whole folder (never where the last one
// was left), and a path the dialog cannot hand back unchanged is refused, said, and never opened.
#include <clocale>
#include <filesystem>
#include <optional>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "platform/services/DialogPaths.h"
#include "platform/ui/testing/GuiTest.h"

#include "HangBackstop.h"

namespace fs = std::filesystem;

namespace {

// The locale's character set plays no part: Qt takes paths as UTF-8 under either.
TEST(DialogPaths, BytesCrossUnchangedOrNotAtAll) {
    const struct {
        const char* name;
        std::string path;
        bool utf8;
    } cases[] = {
        {"plain", "/runs/site.inp", true},
        {"UTF-8", "/runs/caf\xC3\xA9/site.inp", true},
        {"Latin-1", "/runs/caf\xE9/site.inp", false},
        {"stray bytes", "/runs/\xFF\xFE/site.inp", false},
        {"a cut UTF-8 sequence", "/runs/caf\xC3/site.inp", false},
    };
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ", " + c.name);
            const std::optional<QString> shown = plat::DialogPath(c.path);
            ASSERT_EQ(shown.has_value(), c.utf8);
            if (shown) {
                EXPECT_EQ(plat::ChosenPath(*shown), c.path);
            }
        }
    }
    std::setlocale(LC_ALL, before.c_str());
    // A name the dialog listed but could not read comes back as U+FFFD: it names another file.
    EXPECT_EQ(plat::ChosenPath(QString("/runs/caf") + QChar(QChar::ReplacementCharacter) + "/site.inp"),
              std::nullopt);
}

TEST(DialogPaths, TheStartFolderIsTheNamesElseInitDirElseTheHomeFolderElseTheCurrentOne) {
    const std::string current = fs::current_path().string();
    const struct {
        const char* fileName;
        const char* initDir;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/runs/site.inp", "/init", "/home", "/runs"},
        {"site.inp", "/init", "/home", "/init"},
        {"site.inp", "", "/model/", "/model"},
        {"", "", "/model/", "/model"},
        {"*.*", "", "", current},
        {"sub/site.inp", "/init", "/home", current + "/sub"},
        {"site.inp", "", nullptr, current},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileName) + " | " + c.initDir + " | " + (c.home ? c.home : "(no home)"));
        if (c.home)
            plat::SetDialogHomeFolder([home = std::string(c.home)] { return home; });
        else
            plat::SetDialogHomeFolder(nullptr);
        EXPECT_EQ(plat::DialogStartFolder(c.fileName, c.initDir), c.folder);
    }
    plat::SetDialogHomeFolder(nullptr);
}

// The refusal comes before any dialog, and counts as a cancel: raised with CancelError, the name kept.
TEST(DialogPaths, ANameTheDialogCannotTakeIsSaidAndNoDialogOpens) {
    plat::testing::ScriptedServices services;
    const std::string latin1 = "/runs/caf\xE9/site.inp";
    services.Boxes().Expect(plat::DialogPathRefusedText(latin1), plat::vbOK);
    services.Boxes().Expect(plat::DialogPathRefusedText("/runs/caf\xE9/site.inp"), plat::vbOK);
    services.Files().ExpectFile("/runs/caf\xC3\xA9/other.inp");
    plat::CommonDialog dialog;
    dialog.FileName = latin1;
    dialog.CancelError = true;
    EXPECT_THROW(dialog.ShowSave(), plat::DialogCancelledError);
    EXPECT_EQ(dialog.FileName, latin1);
    // A name alone, in a folder given by InitDir that the dialog cannot take.
    dialog.FileName = "site.inp";
    dialog.InitDir = "/runs/caf\xE9";
    EXPECT_FALSE(dialog.SaveNameChosen());
    EXPECT_TRUE(services.Files().Requests().empty());
    EXPECT_EQ(services.Boxes().Shown().at(0).title, plat::kDialogPathTitle);
    // Valid UTF-8 goes through.
    dialog.FileName = "/runs/caf\xC3\xA9/site.inp";
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, "/runs/caf\xC3\xA9/other.inp");
    ASSERT_EQ(services.Files().Requests().size(), 1U);
    EXPECT_EQ(services.Files().Requests()[0].startFolder, "/runs/caf\xC3\xA9");
}

// The dialog on screen: given a name alone after another dialog visited another folder, it opens in
// the folder the request gives, UTF-8 name and all, and hands back the bytes of the file chosen there.
TEST(DialogPaths, TheOnScreenDialogOpensInTheFolderItIsGiven) {
    plat::testing::Application();
    const fs::path root = fs::path(TEST_OUTPUT_DIR) / "dialog_paths";
    fs::remove_all(root);
    const fs::path model = root / "caf\xC3\xA9";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(model);
    fs::create_directories(elsewhere);
    const std::string modelFolder = fs::canonical(model).string();
    const std::string elsewhereFolder = fs::canonical(elsewhere).string();

    plat::QtFileDialogService service;
    std::string shownFolder;
    // Answers the next dialog: notes its folder, then types the name and accepts, or cancels.
    const auto answer = [&shownFolder](const QString& name) {
        QTimer::singleShot(0, [&shownFolder, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownFolder = QFile::encodeName(dialog->directory().absolutePath()).toStdString();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
        });
    };
    const backstop::HangWatch watch("the on-screen file dialog");
    answer({});
    plat::FileDialogRequest visit{
        plat::FileDialogKind::Save, "*.inp|*.inp", 1, "a.inp", "", "", 0, elsewhereFolder};
    EXPECT_EQ(service.Show(visit), std::nullopt);
    EXPECT_EQ(shownFolder, elsewhereFolder);

    answer("site.inp");
    const plat::FileDialogRequest request{
        plat::FileDialogKind::Save, "*.inp|*.inp", 1, "site.inp", "", "", 0, modelFolder};
    EXPECT_EQ(service.Show(request), modelFolder + "/site.inp");
    EXPECT_EQ(shownFolder, modelFolder);
}

} // namespace
