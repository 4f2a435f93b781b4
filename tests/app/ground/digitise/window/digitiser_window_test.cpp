/*
 * Drives the digitiser window through its controls' handlers, mouse events on its plotter and, in
 * places, real Qt input. It checks the designed controls, the calibration prompts, the convexity
 * and range checks, corner dragging, image loading and refusal, the transfer into a host grid, a
 * modal close and the grid's cell editor. Each test gets a fresh window from the fixture, and its
 * scripted message boxes must be expected before the action that raises them. Test images are
 * written into the scratch folder, either by Chart or byte by byte, so each load reads a real
 * file.
 */
#include "DigitiserFixture.h"

#include <fstream>
#include <random>
#include <vector>

#include <QTest>
#include <QTimer>

#include "imaging/mGIFSave.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Clock.h"
#include "platform/text/Strings.h"
#include "platform/text/testing/SpecialFiles.h"
#include "platform/ui/Keys.h"

namespace {

// Opened in binary mode so the damaged images are written exactly as built, with no newline
// translation.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file through stream iterators; a missing file gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(DigitiserTest, ControlsAsDesigned) {
    auto& w = Opened();
    EXPECT_EQ(w.Caption(), "Digitize Ground");
    EXPECT_EQ(w.cmdDigitize->Caption(), "Digitize");
    EXPECT_EQ(w.cmdLoadImage->Caption(), "Load Img");
    EXPECT_EQ(w.cmdXfer->Caption(), "Transfer");
    // The four default texts are compared joined, so only their concatenation is pinned, not how
    // it splits between the boxes.
    EXPECT_EQ(w.txtXMin->Text() + w.txtXMax->Text() + w.txtYMin->Text() + w.txtYMax->Text(), "0101");
    EXPECT_EQ(w.optType[1]->Caption() + w.optType[2]->Caption(), "2D3D");
    EXPECT_EQ(w.chkZeroOnly->Caption(), "Only Show Lights on Centerline");
    EXPECT_EQ(w.cmdUpdate->Caption(), "Go");
    EXPECT_FALSE(w.fraDigParms->Visible());
    EXPECT_FALSE(w.fraXferData->Visible());
    EXPECT_EQ(w.optXferMethod[2]->Caption(), "3D X -");
    EXPECT_EQ(w.lblXfer[1]->Caption(), "Transfer to the 2D Ground Grid");
    // Row 0 is the header row holding Y and Z, so 101 rows leave 100 for points.
    EXPECT_EQ(w.grdDigGround->Rows(), 101);
    EXPECT_EQ(w.grdDigGround->TextMatrix(0, 0) + w.grdDigGround->TextMatrix(0, 1), "YZ");
    // Laid out with 60-unit margins.
    EXPECT_EQ(w.grdDigGround->Left(), 60);
    EXPECT_EQ(w.Plotter->Top(), 60);
    // The right margin is derived from the form's inner width, because the plotter's right edge is
    // not a property.
    EXPECT_EQ(w.ScaleWidth() - w.Plotter->Left() - w.Plotter->Width(), 60);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(w.linScale[i]->Visible());
}

TEST_F(DigitiserTest, CalibrationPromptsThenPoints) {
    auto& w = Opened();
    w.cmdDigitize->Click();
    EXPECT_TRUE(w.fraDigParms->Visible());
    EXPECT_FALSE(w.cmdDigitize->Enabled());
    // While the range frame is showing, a click on the picture is dropped and the state stays 1.
    Click(w, 1000, 4000); // before "Go": ignored
    EXPECT_EQ(w.Session().DigState(), 1);
    w.txtXMax->SetText("100");
    w.txtYMax->SetText("50");
    w.cmdUpdate->Click();
    EXPECT_FALSE(w.fraDigParms->Visible());
    EXPECT_TRUE(w.cmdDigitize->Enabled());
    EXPECT_EQ(w.cmdDigitize->Caption(), "End/Reset");
    // The prompt after Go is recorded first, so five prompts come from four corner clicks.
    std::vector<std::string> prompts{w.lblMessage->Caption()};
    for (auto [x, y] : {std::pair{1000., 4000.}, {1500., 1000.}, {4500., 4200.}, {3500., 1200.}}) {
        Click(w, x, y);
        prompts.push_back(w.lblMessage->Caption());
    }
    EXPECT_EQ(prompts, (std::vector<std::string>{"Digitize Lower Left Limit", "Digitize Upper Left Limit",
                                                 "Digitize Lower Right Limit", "Digitize Upper Right Limit",
                                                 "Ready To Digitize...."}));
    EXPECT_TRUE(w.imgMessage->Visible());
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(w.linScale[i]->Visible()) << i;
    // At (100, 100) the click lies outside the calibrated quadrilateral, so no row is filled.
    Click(w, 100, 100); // outside
    EXPECT_EQ(w.grdDigGround->TextMatrix(1, 0), "");
    const QImage before = w.Plotter->Picture();
    // Button 2 is used to show that recording a point does not depend on the left button.
    Click(w, 2500, 2500, 2); // any button records
    EXPECT_FALSE(w.grdDigGround->TextMatrix(1, 0).empty());
    EXPECT_FALSE(w.grdDigGround->TextMatrix(1, 1).empty());
    // The mark: the click's pixel row now holds the mark's colour (&H4444FF is red 0xFF, blue 0x44).
    const QImage after = w.Plotter->Picture();
    // ToPixelX and ToPixelY map user units to pixel coordinates of the image Picture returns, so
    // the same pixel is read before and after.
    const int px = static_cast<int>(w.Plotter->Surface().ToPixelX(2500));
    const int py = static_cast<int>(w.Plotter->Surface().ToPixelY(2500));
    EXPECT_NE(before.pixel(px, py), after.pixel(px, py));
    EXPECT_EQ(QColor(after.pixel(px, py)), QColor(0xFF, 0x44, 0x44));
}

TEST_F(DigitiserTest, NotConvexRestarts) {
    auto& w = Opened();
    // The box is expected before the clicks because it is raised during the fourth corner click.
    boxes_->Expect("The polygon describing the digitizing area is not convex. Please ensure that no sides of "
                   "the polygon cross. "
                   "Resetting initialization procedure",
                   plat::vbOK);
    w.cmdDigitize->Click();
    w.cmdUpdate->Click();
    Click(w, 1000, 4000);
    Click(w, 1500, 1000);
    // The last two corners are swapped relative to Calibrate, so the lower right lands up high and
    // the sides cross.
    Click(w, 3500, 1200);
    Click(w, 4500, 4200);
    EXPECT_EQ(boxes_->Shown().back().title, "Error");
    EXPECT_EQ(boxes_->Shown().back().buttons, plat::vbCritical);
    // After the refusal the session goes back to state 1 and the first corner prompt, and every
    // scale line is hidden again.
    EXPECT_EQ(w.Session().DigState(), 1);
    EXPECT_EQ(w.lblMessage->Caption(), "Digitize Lower Left Limit");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(w.linScale[i]->Visible()) << i;
}

TEST_F(DigitiserTest, GoRefusesBadRangesAndKeepsTheFrame) {
    auto& w = Opened();
    w.cmdDigitize->Click();
    const struct {
        const char* xMin;
        const char* yMax;
        const char* message;
    } cases[] = {{"", "1", "Error in Min X Value...."},
                 {"abc", "1", "Error in Min X Value...."},
                 {"1", "1", "Min X and Max X cannot be equal...."},
                 {"0", "x", "Error in Max Y Value...."}};
    for (const auto& c : cases) {
        boxes_->Expect(c.message, plat::vbOK);
        w.txtXMin->SetText(c.xMin);
        w.txtYMax->SetText(c.yMax);
        w.cmdUpdate->Click();
        EXPECT_TRUE(w.fraDigParms->Visible()) << c.message;
        // After a refused Go, Digitize is enabled again, unlike right after pressing it.
        EXPECT_TRUE(w.cmdDigitize->Enabled());
        EXPECT_FALSE(w.Session().ParamsAccepted());
        // The bad text is left in the box for correction, not reset to a default.
        EXPECT_EQ(w.txtXMin->Text(), c.xMin); // what was typed stays
    }
}

TEST_F(DigitiserTest, DraggingACornerMovesTheLinesWithoutRedrawing) {
    auto& w = Opened();
    w.cmdDigitize->Click();
    w.cmdUpdate->Click();
    Click(w, 1000, 4000);
    // Only the first corner is placed, so moving with button 1 drags the second corner's
    // rubber-band line.
    const int redraws = w.RedrawCount();
    const int x2 = w.linScale[1]->X2();
    for (int step = 0; step < 30; ++step)
        w.Plotter->MouseMove(1, 0, 1500 + step * 10, 1000 + step * 5);
    // An unchanged RedrawCount shows the lines move by themselves, without a repaint of the
    // picture.
    EXPECT_EQ(w.RedrawCount(), redraws);
    EXPECT_NE(w.linScale[1]->X2(), x2);
    const int moved = w.linScale[1]->X2();
    w.Plotter->MouseMove(2, 0, 4000, 4000); // another button: nothing moves
    EXPECT_EQ(w.linScale[1]->X2(), moved);
    EXPECT_EQ(w.RedrawCount(), redraws);
}

TEST_F(DigitiserTest, LoadImageThroughTheDialog) {
    auto& w = Opened();
    // A cancelled dialog loads nothing and leaves the window without an image.
    dialogs_->ExpectCancel();
    w.cmdLoadImage->Click();
    EXPECT_FALSE(w.HasImage());
    const std::string chart = Chart();
    dialogs_->ExpectFile(chart);
    w.cmdLoadImage->Click();
    ASSERT_TRUE(w.HasImage());
    const auto& request = dialogs_->Requests().back();
    // The load dialog offers only BMP, GIF and JPEG, in one filter entry.
    EXPECT_EQ(request.filter, "*.bmp;*.gif;*.jpg|*.bmp;*.gif;*.jpg");
    EXPECT_EQ(request.flags, 4096);
    // The chart is shown: its black frame is in the picture.
    const QImage picture = w.Plotter->Picture();
    // Every second pixel in each direction is sampled, and pixels with gray below 64 count as
    // dark; the 3-pixel black frame alone passes 50.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 64 ? 1 : 0;
    EXPECT_GT(dark, 50);
}

// A picture cut short or inconsistent, chosen in the Load Img dialog, is refused with the reason, and
// the picture before it stays: BMP by the program's own decoder, JPEG and GIF by their structure.
TEST_F(DigitiserTest, ACutPictureIsRefusedAndThePreviousOneKept) {
    auto& w = Opened();
    const std::string bmp = ReadBytes(Chart(600, 400, "chart.bmp", "BMP"));
    const std::string jpg = ReadBytes(Chart(600, 400, "chart.jpg", "JPEG"));
    // The GIF is made from the chart.bmp that Chart wrote just above, by the program's own writer.
    ASSERT_TRUE(imaging::SaveGIF((dir_ / "chart.bmp").string(), (dir_ / "chart.gif").string()));
    const std::string gif = ReadBytes((dir_ / "chart.gif").string());
    // Byte 28 of a BMP holds the bits per pixel, so the cut cases damage a 24-bit file.
    ASSERT_EQ(bmp[28], 24) << "a 24-bit bitmap";
    const auto load = [&](const std::string& path) {
        dialogs_->ExpectFile(path);
        QTest::mouseClick(w.cmdLoadImage->Widget(), Qt::LeftButton);
    };
    // All three good files load first, with no box; the BMP loads last, so it becomes the picture
    // every refusal must leave in place.
    load((dir_ / "chart.jpg").string());
    load((dir_ / "chart.gif").string());
    load((dir_ / "chart.bmp").string());
    ASSERT_TRUE(w.HasImage());
    // The streamed prompt is read only when the assertion fails, so front() is reached only when
    // the list is not empty.
    ASSERT_TRUE(boxes_->Shown().empty()) << boxes_->Shown().front().prompt;
    const QImage shown = w.Plotter->Picture();
    // The BMP height is a little-endian 32-bit field at offset 22; 400 fits in its two low bytes,
    // and writing 145 and 1 there gives 401.
    std::string taller = bmp; // 401 rows claimed, 400 held
    taller[22] = static_cast<char>(401 & 0xFF);
    taller[23] = static_cast<char>(401 >> 8);
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
    } cases[] = {{"BMP cut in the file header", "cut.bmp", bmp.substr(0, 10)},
                 {"BMP cut in the info header", "cut.bmp", bmp.substr(0, 30)},
                 {"BMP cut in the pixels", "cut.bmp", bmp.substr(0, bmp.size() / 2)},
                 {"BMP a byte short", "cut.bmp", bmp.substr(0, bmp.size() - 1)},
                 {"BMP taller than its pixels", "cut.bmp", taller},
                 {"JPEG cut in the headers", "cut.jpg", jpg.substr(0, 100)},
                 {"JPEG cut in the scan", "cut.jpg", jpg.substr(0, jpg.size() / 2)},
                 {"JPEG without its end marker", "cut.jpg", jpg.substr(0, jpg.size() - 2)},
                 {"GIF cut in the colour table", "cut.gif", gif.substr(0, 40)},
                 {"GIF cut in the image", "cut.gif", gif.substr(0, gif.size() / 2)},
                 {"GIF without its trailer", "cut.gif", gif.substr(0, gif.size() - 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir_ / c.name).string();
        WriteBytes(path, c.bytes);
        // Every cut file, of any kind, gives the same text: its path followed by the fixed
        // sentence.
        const std::string message = path + " cannot be read as an image.";
        boxes_->Expect(message, plat::vbOK);
        load(path);
        ASSERT_FALSE(boxes_->Shown().empty());
        EXPECT_EQ(boxes_->Shown().back().prompt, message);
        EXPECT_EQ(boxes_->Shown().back().buttons, plat::vbExclamation);
        // The plot is redrawn before the comparison, so a picture that had been replaced would
        // show up.
        w.RedrawPlot();
        EXPECT_TRUE(w.Plotter->Picture() == shown);
    }
    // Exactly one box per case, so no refusal raised two boxes and no good load raised any.
    EXPECT_EQ(boxes_->Shown().size(), std::size(cases));
}

TEST_F(DigitiserTest, BadImagesLeaveThePreviousOne) {
    auto& w = Opened();
    const std::string bmp = ReadBytes(Chart(64, 48, "good.bmp", "BMP"));
    const std::string gif = ReadBytes(Chart(64, 48, "good.gif", "GIF"));
    const std::string jpg = ReadBytes(Chart(64, 48, "good.jpg", "JPEG"));
    // LoadImageFile is called directly, without the dialog, and returns whether the file became
    // the picture.
    ASSERT_TRUE(w.LoadImageFile(Chart()));
    w.RedrawPlot();
    QImage shown = w.Plotter->Picture();
    // BMP headers claiming 9000 × 8000 pixels (72 M, above the program's limit) and 100000 × 100000
    // (which Qt's reader itself refuses to size).
    std::string huge = bmp;
    // Offset 18 starts the BMP width and height fields, four bytes each, so eight bytes replace
    // both.
    huge.replace(18, 8, std::string("\x28\x23\x00\x00\x40\x1F\x00\x00", 8));
    std::string enormous = bmp;
    enormous.replace(18, 8, std::string("\xA0\x86\x01\x00\xA0\x86\x01\x00", 8));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.bmp", ""},
        {"truncated.bmp", bmp.substr(0, bmp.size() / 3)},
        {"header.bmp", bmp.substr(0, 20)},
        {"truncated.gif", gif.substr(0, gif.size() / 2)},
        {"truncated.jpg", jpg.substr(0, jpg.size() / 2)},
        {"huge.bmp", huge},
        {"enormous.bmp", enormous},
        {"text.jpg", "This is not a picture at all.\r\n"},
        {"png.bmp", ReadBytes(Chart(8, 8, "p.png", "PNG"))}, // not one of the three kinds
    };
    // A cut GIF may still decode partly: whether it loads is Qt's reader's business, so the boxes of
    // this loop are not scripted; each refusal says why.
    boxes_->OnUnexpected = [](const plat::MessageBoxRequest&) {};
    for (const auto& c : cases) {
        const std::string path = (dir_ / c.name).string();
        WriteBytes(path, c.bytes);
        const std::size_t before = boxes_->Shown().size();
        const bool loaded = w.LoadImageFile(path);
        w.RedrawPlot();
        // A damaged file that still loads becomes the new baseline, so later refusals are compared
        // with it.
        if (loaded) {
            shown = w.Plotter->Picture();
        } else {
            EXPECT_TRUE(w.Plotter->Picture() == shown) << c.name;
            ASSERT_EQ(boxes_->Shown().size(), before + 1) << c.name;
            const std::string& prompt = boxes_->Shown().back().prompt;
            // The size refusal names 67108864, which is 8192 × 8192; the 9000 × 8000 header claims
            // 72,000,000 and is over it.
            EXPECT_TRUE(prompt == path + " cannot be read as an image." ||
                        prompt == path + " is larger than 67108864 pixels.")
                << prompt;
        }
    }
    // A refusal with no new box yields "no box", so a missing box fails on the text instead of
    // reading an older prompt.
    const auto refusal = [&](const std::string& name) {
        const std::size_t before = boxes_->Shown().size();
        EXPECT_FALSE(w.LoadImageFile((dir_ / name).string())) << name;
        return boxes_->Shown().size() == before + 1 ? boxes_->Shown().back().prompt : std::string("no box");
    };
    const std::string at = dir_.string() + "/";
    EXPECT_EQ(refusal("empty.bmp"), at + "empty.bmp cannot be read as an image.");
    EXPECT_EQ(refusal("huge.bmp"), at + "huge.bmp is larger than 67108864 pixels.");
    EXPECT_EQ(refusal("text.jpg"), at + "text.jpg cannot be read as an image.");
    // A file that does not exist gives the same text as an unreadable one.
    EXPECT_EQ(refusal("missing.bmp"), at + "missing.bmp cannot be read as an image.");
    // Each special kind is made in turn under one name; every kind must be refused with the plain
    // unreadable message.
    for (const plat::testing::SpecialKind& kind : plat::testing::SpecialKinds()) {
        plat::testing::MakeSpecialFile(kind, dir_ / "special.bmp");
        EXPECT_EQ(refusal("special.bmp"), at + "special.bmp cannot be read as an image.") << kind.kind;
    }
    // After all the refusals the picture is still the last one that loaded.
    EXPECT_TRUE(w.Plotter->Picture() == shown);
    // 1 × 1 is a picture like any other.
    EXPECT_TRUE(w.LoadImageFile(Chart(1, 1, "dot.bmp", "BMP")));
}

// Qt's own allocation limit (128 MB) would refuse a JPEG of this size; the program's limit admits it.
TEST_F(DigitiserTest, AJpegWithinTheProgramsLimitLoads) {
    auto& w = Opened();
    // 36,000,000 pixels at 4 bytes each is 144 MB, over Qt's 128 MB, yet under the program's
    // 67,108,864-pixel limit.
    QImage big(6000, 6000, QImage::Format_RGB32); // 36 M pixels
    big.fill(Qt::white);
    const std::string path = (dir_ / "big.jpg").string();
    // Quality 10 keeps the all-white file small; only its pixel count matters.
    ASSERT_TRUE(big.save(QString::fromStdString(path), "JPEG", 10));
    // The in-memory image is released before loading so the test does not hold two copies.
    big = QImage();
    ASSERT_TRUE(w.LoadImageFile(path));
    EXPECT_TRUE(w.HasImage());
}

// Randomly damaged images of each kind: every load returns, loaded or not.
TEST_F(DigitiserTest, MutatedImagesNeverCrash) {
    auto& w = Opened();
    boxes_->OnUnexpected = [](const plat::MessageBoxRequest&) {}; // the refusals' boxes
    // A fixed seed makes the damage the same on every run, so a failure can be repeated.
    std::mt19937 random(2024);
    for (auto [name, format] : {std::pair{"m.bmp", "BMP"}, {"m.gif", "GIF"}, {"m.jpg", "JPEG"}}) {
        const std::string good = ReadBytes(Chart(48, 32, name, format));
        for (int round = 0; round < 150; ++round) {
            std::string bytes = good;
            // Each round changes 1 to 8 random bytes to random values.
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i)
                bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
            // One round in four is also cut to a random length below the file size, which can be
            // zero.
            if (random() % 4 == 0)
                bytes.resize(random() % bytes.size());
            // The damaged copy goes to a name prefixed with x, so the good file Chart wrote stays
            // intact.
            const std::string path = (dir_ / (std::string("x") + name)).string();
            WriteBytes(path, bytes);
            if (w.LoadImageFile(path))
                w.RedrawPlot();
        }
    }
}

TEST_F(DigitiserTest, TransferFillsTheProfileAndCloses) {
    // The host grid has 31 rows, so 30 point rows, with points going into columns 2 and 3.
    plat::GridModel ground;
    ground.SetRows(31);
    ground.SetCols(5);
    // A value in row 20 shows that the transfer empties host rows beyond the digitised points.
    ground.SetTextMatrix(20, 2, "9.00");
    bool twoD = false;
    auto& w = Opened();
    // The host's second callback answers whether the 3D editor is showing; returning false leaves
    // the 3D X option disabled. The third records the switch to 2D.
    w.SetHost({&ground, [] { return false; }, [&twoD] { twoD = true; }});
    Calibrate(w);
    Click(w, 2500, 2500);
    Click(w, 3000, 3000);
    w.cmdDigitize->Click(); // "End/Reset"
    EXPECT_TRUE(w.fraXferData->Visible());
    EXPECT_FALSE(w.optXferMethod[2]->Enabled());
    EXPECT_TRUE(w.optXferMethod[1]->Value());
    w.cmdGoXfer->Click();
    EXPECT_EQ(ground.TextMatrix(1, 2), w.grdDigGround->TextMatrix(1, 0));
    EXPECT_EQ(ground.TextMatrix(2, 3), w.grdDigGround->TextMatrix(2, 1));
    // Each transferred row is marked " X " in column 4.
    EXPECT_EQ(ground.TextMatrix(2, 4), " X ");
    EXPECT_EQ(ground.TextMatrix(20, 2), "");
    EXPECT_TRUE(twoD);
    // A successful transfer runs the 2D callback and unloads the window.
    EXPECT_TRUE(w.WasUnloaded());
}

TEST_F(DigitiserTest, TransferRefusesMorePointsThanTheGridHolds) {
    plat::GridModel ground;
    // 11 rows minus the header hold 10 points, and 11 clicks exceed that by one.
    ground.SetRows(11);
    ground.SetCols(5);
    bool twoD = false;
    auto& w = Opened();
    w.SetHost({&ground, [] { return true; }, [&twoD] { twoD = true; }});
    Calibrate(w);
    for (int i = 0; i < 11; ++i)
        Click(w, 2000 + 20 * i, 2500);
    w.cmdDigitize->Click();
    EXPECT_TRUE(w.optXferMethod[2]->Enabled()); // the 3D editor is showing
    boxes_->Expect("The ground grid holds 10 points; 11 were digitized. Remove points before the transfer.",
                   plat::vbOK);
    w.cmdGoXfer->Click();
    // A refused transfer writes nothing, does not switch to 2D and keeps the window open.
    EXPECT_EQ(ground.TextMatrix(1, 2), "");
    EXPECT_FALSE(twoD);
    EXPECT_FALSE(w.WasUnloaded());
    // "3D X -" (chosen by its explanation) does nothing but give the Digitize button back.
    QTest::mouseClick(w.lblXfer[2]->Widget(), Qt::LeftButton);
    EXPECT_TRUE(w.optXferMethod[2]->Value());
    w.cmdGoXfer->Click();
    EXPECT_TRUE(w.cmdDigitize->Enabled());
    EXPECT_EQ(w.cmdDigitize->Caption(), "Digitize");
    // "Reset -" discards the points and starts again.
    w.optXferMethod[0]->SetValue(true);
    w.cmdGoXfer->Click();
    EXPECT_EQ(w.grdDigGround->TextMatrix(1, 0), "");
    EXPECT_TRUE(w.fraDigParms->Visible());
    EXPECT_EQ(w.Session().DigState(), 1);
}

// Closing the window while it waits for the range leaves nothing behind: the modal show returns.
TEST_F(DigitiserTest, ClosingWhileWaitingForTheRange) {
    auto& w = frmDigitizeGround();
    bool waiting = false;
    // The zero-delay timer runs inside the modal loop that Show starts, and Unload ends that loop;
    // without it the modal Show would not return.
    QTimer::singleShot(0, [&] {
        w.cmdDigitize->Click();
        waiting = w.fraDigParms->Visible();
        plat::Unload(w);
    });
    w.Show(plat::Form::Modality::Modal);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(w.WasUnloaded());
}

TEST_F(DigitiserTest, CellEditorCommitsAndPastes) {
    auto& w = Opened();
    auto& g = *w.grdDigGround;
    // Typing while a cell is selected opens the txtData editor over it, seeded with the typed
    // keys.
    g.Select(3, 0);
    for (char c : std::string("12.3")) {
        int key = c;
        g.KeyPress(key);
    }
    EXPECT_TRUE(w.txtData->Visible());
    int enter = plat::key::Return;
    w.txtData->KeyPress(enter);
    // Enter commits the text with two decimals, 12.3 becoming 12.30, and moves one column right.
    EXPECT_EQ(g.TextMatrix(3, 0), "12.30");
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(3, 1));
    int a = 'a';
    g.KeyPress(a);
    int down = plat::key::Down;
    w.txtData->KeyDown(down, 0);
    // The letter a is not a number, so it commits as 0.00, and Down moves one row down.
    EXPECT_EQ(g.TextMatrix(3, 1), "0.00");
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(4, 1));
    plat::Clipboard().SetText("1\t2\r\n3\t4\r\n");
    g.Select(1, 0);
    // 22 and 3 are the ASCII control codes of Ctrl+V and Ctrl+C, as a key press delivers them.
    int paste = 22;
    g.KeyPress(paste);
    // The tab- and CRLF-separated text fills a 2 × 2 block starting at the selected cell.
    EXPECT_EQ(g.TextMatrix(1, 0) + g.TextMatrix(1, 1) + g.TextMatrix(2, 0) + g.TextMatrix(2, 1), "1234");
    g.Select(1, 0, 2, 1);
    int copy = 3;
    g.KeyPress(copy);
    // Copying the same block gives back the pasted text, row and column separators included.
    EXPECT_EQ(plat::Clipboard().GetText(), "1\t2\r\n3\t4\r\n");
}
