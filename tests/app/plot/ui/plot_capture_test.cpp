// "Send to File": the names a choice gives, and the files written from the plot's picture, read back
// by Pillow.
#include "BlockedTargets.h"
#include "OtherUser.h"
#include "PlotFixture.h"
#include "TestMounts.h"

#include "platform/text/testing/FolderReason.h"
#include "platform/ui/testing/UserInput.h"
#include "plot/ui/PlotCapture.h"
#include "plot/ui/frmPlot.h"

#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace plotfixture;

// Each case lists the chosen name, the bitmap expected and the GIF expected, where an empty bitmap
// means none is written. The cases show that a ".gif" ending is matched in any case and that only
// the last dot counts, so "run.v2.gif" stays as it is. A dot in the folder ("/d.x/plot") or a
// leading dot (".hidden") is not an extension, so ".gif" is appended rather than substituted.
TEST(CaptureTargets, AGifNameIsTheGifAndAnyOtherNameABitmapWithItsGifBeside) {
    const struct {
        const char* chosen;
        const char* bitmap;
        const char* gif;
    } cases[] = {{"/d/plot.gif", "", "/d/plot.gif"},
                 {"/d/PLOT.GIF", "", "/d/PLOT.GIF"},
                 {"/d/run.v2.gif", "", "/d/run.v2.gif"},
                 {"plot.gif", "", "plot.gif"},
                 {"/d/plot.bmp", "/d/plot.bmp", "/d/plot.gif"},
                 {"/d/run.v2.bmp", "/d/run.v2.bmp", "/d/run.v2.gif"},
                 {"/d.x/plot", "/d.x/plot", "/d.x/plot.gif"},
                 {"/d/.hidden", "/d/.hidden", "/d/.hidden.gif"}};
    // Streaming the chosen name into each expectation names the case that failed.
    for (const auto& c : cases) {
        const CaptureTargets t = CaptureTargetsFor(c.chosen);
        EXPECT_EQ(t.bitmap, c.bitmap) << c.chosen;
        EXPECT_EQ(t.gif, c.gif) << c.chosen;
    }
}

// The title is the file name up to its first dot, so "approach.v2.prn" gives "approach". An empty
// path falls back to "GSPlot", and so does a path whose folder is 300 characters long, even though
// its title "x" is short.
TEST(CaptureTargets, TheDefaultNameIsThePlotFilesTitleOrGSPlot) {
    EXPECT_EQ(DefaultCaptureName("/runs/approach.prn"), "approach");
    EXPECT_EQ(DefaultCaptureName("approach.v2.prn"), "approach");
    EXPECT_EQ(DefaultCaptureName(""), "GSPlot");
    EXPECT_EQ(DefaultCaptureName("/" + std::string(300, 'a') + "/x.prn"), "GSPlot");
}

class PlotCaptureTest : public plat::testing::ScratchFolderTest {
protected:
    // The caption hook returns "/runs/approach.prn", which makes the offered name "approach.gif"
    // whether or not that path exists. The model's own file is written into the scratch folder, so
    // every listing of Files() starts with "approach.prn".
    PlotCaptureTest() : ScratchFolderTest(std::filesystem::temp_directory_path() / "pellon_plot_capture") {
        plat::testing::Application();
        Links();
        SetPlotOutFileCaption([] { return std::string("/runs/approach.prn"); });
        SetUpModel(3, Put("approach.prn", PlotFileText(Approach())));
    }
    // Clearing the hook keeps a later test from seeing this fixture's caption.
    void TearDown() override {
        SetPlotOutFileCaption(nullptr);
        plat::DeleteWindowInstances();
    }
    // Events are pumped after Show so the window has finished appearing before a menu is
    // triggered.
    class frmPlot& Shown() {
        class frmPlot& w = frmPlot();
        w.Show();
        plat::DoEvents(50);
        return w;
    }
    // Only regular files are listed, by path relative to the scratch folder, so an empty folder
    // such as "locked" never appears but a file named "blocker" does. Sorting makes the comparison
    // with a literal vector independent of the directory's iteration order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_))
            if (e.is_regular_file())
                names.push_back(std::filesystem::relative(e.path(), dir_).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The GIF as Pillow reads it: its size and its pixels as RGB.
    struct Decoded {
        std::uint32_t width = 0, height = 0;
        std::string rgb;
    };
    // The script's exit status is checked with EXPECT, so a failed run still reads whatever output
    // exists. The output is removed afterwards so Files() never lists it.
    Decoded Pillow(const std::string& gif) const {
        const std::string out = (dir_ / "decoded.bin").string();
        const std::string command =
            std::string(PILLOW_PYTHON) + " " + DECODE_GIF_SCRIPT + " '" + gif + "' '" + out + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(out);
        Decoded d;
        // Output shorter than the three-word header yields a zero size and no pixels.
        if (bytes.size() < 12)
            return d;
        std::uint32_t head[3];
        // The header is copied in host byte order: width, height, then a count. The RGB block is
        // skipped past three bytes per counted entry and one byte per pixel. At 719 by 555 with a
        // count of 256, it starts at 12 + 768 + 399045 = 399825 and runs 1197135 bytes.
        std::memcpy(head, bytes.data(), sizeof head);
        d.width = head[0];
        d.height = head[1];
        const std::size_t pixels = std::size_t{d.width} * d.height;
        d.rgb = bytes.substr(12 + std::size_t{head[2]} * 3 + pixels, pixels * 3);
        return d;
    }
    // Pixels are written row by row as R, G, B bytes, the same layout the decoded GIF gives, so
    // the two strings compare byte for byte.
    static std::string Rgb(const QImage& picture) {
        std::string rgb;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                rgb +=
                    {static_cast<char>(qRed(p)), static_cast<char>(qGreen(p)), static_cast<char>(qBlue(p))};
            }
        return rgb;
    }
    // Each Expect queues the answer for the next file dialog or message box, in the order they are
    // shown.
    plat::testing::ScriptedServices services;
};

TEST_F(PlotCaptureTest, AGifNameGivesExactlyThatFileThePicturePixelForPixel) {
    class frmPlot& w = Shown();
    services.Files().ExpectFile((dir_ / "approach.gif").string());
    services.Boxes().Expect(kPlotCaptured, plat::vbOK);
    w.Menu("mnuPlotSend").Trigger();
    // The dialog offered the plot file's title as a GIF.
    ASSERT_EQ(services.Files().Requests().size(), 1U);
    const plat::FileDialogRequest& r = services.Files().Requests()[0];
    EXPECT_EQ(r.kind, plat::FileDialogKind::Save);
    EXPECT_EQ(r.fileName, "approach.gif");
    EXPECT_EQ(r.filter, "*.gif|*.gif");
    // A false CancelError means a cancel in the dialog is reported as an empty choice rather than
    // as an error.
    EXPECT_FALSE(w.OpenSave1.CancelError);
    const std::vector<std::string> files = {"approach.gif", "approach.prn"};
    EXPECT_EQ(Files(), files); // no bitmap
    // Only the signature is read raw; size and pixels come from the external decoder.
    EXPECT_EQ(Read("approach.gif").substr(0, 6), "GIF87a");
    const Decoded d = Pillow((dir_ / "approach.gif").string());
    EXPECT_EQ(d.width, 719U);
    EXPECT_EQ(d.height, 555U);
    EXPECT_TRUE(d.rgb == Rgb(w.Plotter->Picture())) << "the GIF differs from the picture";
}

// Two sends run back to back with one confirmation each: "run.v2.gif" keeps its inner dot, and
// "plot.bmp" also writes "plot.gif" beside it.
TEST_F(PlotCaptureTest, DottedNamesAndOtherExtensionsAreKept) {
    class frmPlot& w = Shown();
    services.Files().ExpectFile((dir_ / "run.v2.gif").string());
    services.Files().ExpectFile((dir_ / "plot.bmp").string());
    services.Boxes().Expect(kPlotCaptured, plat::vbOK);
    services.Boxes().Expect(kPlotCaptured, plat::vbOK);
    w.Menu("mnuPlotSend").Trigger();
    w.Menu("mnuPlotSend").Trigger();
    const std::vector<std::string> files = {"approach.prn", "plot.bmp", "plot.gif", "run.v2.gif"};
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(Read("run.v2.gif").substr(0, 6), "GIF87a");
    EXPECT_EQ(Read("plot.bmp").substr(0, 2), "BM");
    EXPECT_EQ(Read("plot.gif").substr(0, 6), "GIF87a");
    // With no plot file named the dialog offers "GSPlot".
    SetPlotOutFileCaption(nullptr);
    // A cancel is enough here, since only the offered name of the last request is checked.
    services.Files().ExpectCancel();
    w.Menu("mnuPlotSend").Trigger();
    EXPECT_EQ(services.Files().Requests().back().fileName, "GSPlot.gif");
}

TEST_F(PlotCaptureTest, ACancelWritesAndShowsNothing) {
    class frmPlot& w = Shown();
    services.Files().ExpectCancel();
    w.Menu("mnuPlotSend").Trigger();
    // Neither the confirmation nor any error box appears after a cancel.
    EXPECT_TRUE(services.Boxes().Shown().empty());
    const std::vector<std::string> files = {"approach.prn"};
    EXPECT_EQ(Files(), files);
}

// Each existing file the command would write is asked about, as the viewer's capture asks; a No
// leaves every file as it was and says nothing more.
TEST_F(PlotCaptureTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    class frmPlot& w = Shown();
    // These contents are not images, so any later read that starts with "GIF87a" proves the file
    // was replaced.
    Put("approach.gif", "old gif");
    Put("plot.bmp", "old bitmap");
    Put("plot.gif", "old gif beside");
    // One answer is queued per overwrite question, in the order the command asks them.
    const auto send = [&](const char* chosen, std::vector<int> answers) {
        services.Files().ExpectFile((dir_ / chosen).string());
        for (int a : answers)
            services.Boxes().Expect(imaging::kOverwriteQuestion, a);
        ASSERT_TRUE(plat::testing::ClickMenu(w, {"Plot", "&Send to File"}));
    };
    send("approach.gif", {plat::vbNo});
    send("plot.bmp", {plat::vbNo});
    send("plot.bmp", {plat::vbYes, plat::vbNo}); // the bitmap, then the GIF beside it
    EXPECT_EQ(Read("approach.gif"), "old gif");
    EXPECT_EQ(Read("plot.bmp"), "old bitmap");
    EXPECT_EQ(Read("plot.gif"), "old gif beside");
    // The three sends ask four questions: one for the GIF, one for the bitmap refused at once, and
    // two when the bitmap is accepted but the GIF is refused.
    ASSERT_EQ(services.Boxes().Shown().size(), 4U);
    for (const plat::MessageBoxRequest& b : services.Boxes().Shown()) {
        EXPECT_EQ(b.title, imaging::kFileExistsTitle);
        EXPECT_EQ(b.buttons, plat::vbYesNo);
    }
    // Yes replaces the file; a new name asks nothing.
    services.Boxes().Expect(kPlotCaptured, plat::vbOK);
    send("approach.gif", {plat::vbYes});
    EXPECT_EQ(Read("approach.gif").substr(0, 6), "GIF87a");
    services.Boxes().Expect(kPlotCaptured, plat::vbOK);
    send("new.gif", {});
    EXPECT_EQ(Read("new.gif").substr(0, 6), "GIF87a");
    // The total is the four earlier questions, one more question for the accepted replacement, and
    // two confirmations.
    EXPECT_EQ(services.Boxes().Shown().size(), 7U);
}

// The GIF beside the user's bitmap cannot be replaced: after Yes to both questions the command says
// why, and the bitmap is byte for byte as it was, with no file added.
TEST_F(PlotCaptureTest, ASendThatFailsChangesNoFile) {
    class frmPlot& w = Shown();
    const std::string own = "BM the user's own bitmap";
    Put("xx.bmp", own);
    const std::vector<BlockedTarget> cases = BlockedTargets();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all clears whatever the previous case left at "xx.gif", which need not be a
        // regular file.
        std::filesystem::remove_all(dir_ / "xx.gif");
        c.block((dir_ / "xx.gif").c_str());
        // The listing is taken after blocking, so whatever the block created counts as already
        // there.
        const std::vector<std::string> before = Files();
        services.Files().ExpectFile((dir_ / "xx.bmp").string());
        services.Boxes().Expect(imaging::kOverwriteQuestion, plat::vbYes);
        services.Boxes().Expect(imaging::kOverwriteQuestion, plat::vbYes);
        const std::string message =
            "The plot could not be written to " + (dir_ / "xx.gif").string() + ": " + c.reason;
        services.Boxes().Expect(message, plat::vbOK);
        ASSERT_TRUE(plat::testing::ClickMenu(w, {"Plot", "&Send to File"}));
        ASSERT_FALSE(services.Boxes().Shown().empty());
        EXPECT_EQ(services.Boxes().Shown().back().prompt, message);
        EXPECT_EQ(Read("xx.bmp"), own);
        EXPECT_EQ(Files(), before);
    }
    // Each case shows three boxes: the two questions and the failure message.
    EXPECT_EQ(services.Boxes().Shown().size(), 3 * cases.size());
}

// The GIF's rename fails after the bitmap's (the GIF is a file nothing else stops): the bitmap is
// put back, so both stay as they were, old or absent, and the message names the GIF.
TEST_F(PlotCaptureTest, AGifThatCannotBeReplacedLeavesTheBitmapAsItWas) {
    class frmPlot& w = Shown();
    const std::string own = "BM the user's own bitmap";
    // Without an existing bitmap only the GIF's question is asked, hence the conditional Expect
    // below.
    for (const bool bitmapExists : {true, false}) {
        SCOPED_TRACE(bitmapExists);
        std::filesystem::remove(dir_ / "xx.bmp");
        if (bitmapExists)
            Put("xx.bmp", own);
        Put("xx.gif", "GIF89a the user's own GIF");
        const std::vector<std::string> before = Files();
        {
            const BusyTarget busy(dir_ / "xx.gif");
            // Without a mount namespace the rename cannot be made to fail, and the test is skipped
            // rather than failed.
            if (!busy.Busy())
                GTEST_SKIP() << kNoMountNamespace;
            services.Files().ExpectFile((dir_ / "xx.bmp").string());
            if (bitmapExists)
                services.Boxes().Expect(imaging::kOverwriteQuestion, plat::vbYes);
            services.Boxes().Expect(imaging::kOverwriteQuestion, plat::vbYes);
            const std::string message = "The plot could not be written to " + (dir_ / "xx.gif").string() +
                                        ": " + std::strerror(EBUSY);
            services.Boxes().Expect(message, plat::vbOK);
            ASSERT_TRUE(plat::testing::ClickMenu(w, {"Plot", "&Send to File"}));
            ASSERT_FALSE(services.Boxes().Shown().empty());
            EXPECT_EQ(services.Boxes().Shown().back().prompt, message);
        }
        EXPECT_EQ(Read("xx.gif"), "GIF89a the user's own GIF");
        EXPECT_EQ(Exists("xx.bmp"), bitmapExists);
        if (bitmapExists) {
            EXPECT_EQ(Read("xx.bmp"), own);
        }
        EXPECT_EQ(Files(), before);
    }
}

// Each target fails differently: a missing folder gives ENOENT, a file standing where a folder
// should be gives ENOTDIR, and a read-only folder gives the platform's own reason.
TEST_F(PlotCaptureTest, AFolderThatCannotBeWrittenGivesTheReasonAndNoFile) {
    class frmPlot& w = Shown();
    Put("blocker", "a file where the folder should be");
    std::filesystem::create_directory(dir_ / "locked");
    chmod((dir_ / "locked").c_str(), 0555);
    const std::string lockedReason = plat::testing::FolderNotWritableReason(dir_ / "locked", EACCES);
    const std::pair<std::string, std::string> targets[] = {
        {(dir_ / "none" / "plot.bmp").string(), std::strerror(ENOENT)},
        {(dir_ / "blocker" / "plot.gif").string(), std::strerror(ENOTDIR)},
        {(dir_ / "locked" / "plot.gif").string(), lockedReason}};
    for (const auto& [target, reason] : targets) {
        services.Files().ExpectFile(target);
        services.Boxes().Expect("The plot could not be written to " + target + ": " + reason, plat::vbOK);
        {
            // Root writes into a read-only folder: the command runs as the user nobody.
            const FilesAsNobody nobody(true);
            EXPECT_TRUE(plat::testing::ClickMenu(w, {"Plot", "&Send to File"}));
        }
        ASSERT_FALSE(services.Boxes().Shown().empty()) << target;
        const std::string& message = services.Boxes().Shown().back().prompt;
        // The message must name the path and must not contain the confirmation text.
        EXPECT_NE(message.find(target), std::string::npos) << message;
        EXPECT_EQ(message.find(kPlotCaptured), std::string::npos) << message;
    }
    // Write permission is restored before the folder is listed and left to the fixture.
    chmod((dir_ / "locked").c_str(), 0755);
    // No target existed beforehand, so no questions are asked and there is exactly one box per
    // target.
    EXPECT_EQ(services.Boxes().Shown().size(), std::size(targets));
    const std::vector<std::string> files = {"approach.prn", "blocker"};
    EXPECT_EQ(Files(), files);
}

} // namespace
