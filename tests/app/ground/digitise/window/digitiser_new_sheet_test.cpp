// The digitiser worked with the mouse and keys: the prompt beside the picture says what the next click
// on it does in every state, and another picture loaded while calibrating or digitising is a new sheet,
// calibrated from its range, whose points follow those of the sheet before.
#include "DigitiserFixture.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/text/Numbers.h"

namespace {

// The calibration rectangle's corners in click order (LL, UL, LR, UR), and a place inside it clear of
// the range and transfer frames, as fractions of the picture box.
constexpr std::array<std::pair<double, double>, 4> kCorners{
    {{0.05, 0.95}, {0.1, 0.05}, {0.95, 0.97}, {0.85, 0.08}}};
constexpr std::pair<double, double> kInside{0.5, 0.88};

const std::vector<std::string> kCornerPrompts{"Digitize Lower Left Limit", "Digitize Upper Left Limit",
                                              "Digitize Lower Right Limit", "Digitize Upper Right Limit",
                                              "Ready To Digitize...."};
constexpr char kIdle[] = "Press Digitize To Begin....";
constexpr char kRange[] = "Enter The Limits And Press Go....";

int FilledRows(class frmDigitizeGround& w) {
    int rows = 0;
    for (int r = 1; r < w.grdDigGround->Rows(); ++r)
        rows += w.grdDigGround->TextMatrix(r, 0).empty() ? 0 : 1;
    return rows;
}

class DigitiserPrompts : public DigitiserTest {
protected:
    // Clicks where the prompt asks (its corner, or inside the rectangle) and checks that the click did
    // what the prompt said: placed that corner, recorded a point, or nothing at all.
    void ExpectTheClickDoesWhatThePromptSays(class frmDigitizeGround& w) {
        const std::string prompt = w.lblMessage->Caption();
        const int rows = FilledRows(w);
        const auto corner = std::find(kCornerPrompts.begin(), kCornerPrompts.end() - 1, prompt);
        if (corner != kCornerPrompts.end() - 1) {
            ClickAt(w, kCorners[corner - kCornerPrompts.begin()]);
            EXPECT_EQ(w.lblMessage->Caption(), *(corner + 1)) << "after " << prompt;
        } else {
            ClickAt(w, kInside);
            EXPECT_EQ(w.lblMessage->Caption(), prompt);
        }
        EXPECT_EQ(FilledRows(w), rows + (prompt == kCornerPrompts.back() ? 1 : 0)) << "after " << prompt;
    }

    void AcceptRange(class frmDigitizeGround& w, const char* xMin, const char* xMax) {
        Type(*w.txtXMin, xMin);
        Type(*w.txtXMax, xMax);
        Type(*w.txtYMax, "50");
        Press(*w.cmdUpdate);
    }
};

// Every state, then another picture in it: what the prompt says, and that the click does it. The
// stages follow one another: Digitize, the range, the four corners, a point and End/Reset, the reset.
TEST_F(DigitiserPrompts, ThePromptSaysWhatTheNextClickDoesInEveryState) {
    const struct {
        const char* state;
        int stage;
        const char* prompt;
        const char* afterNewPicture;
    } cases[] = {{"idle", 0, kIdle, kIdle},
                 {"waiting for the range", 1, kRange, kRange},
                 {"lower left", 2, "Digitize Lower Left Limit", kRange},
                 {"upper left", 3, "Digitize Upper Left Limit", kRange},
                 {"lower right", 4, "Digitize Lower Right Limit", kRange},
                 {"upper right", 5, "Digitize Upper Right Limit", kRange},
                 {"digitising", 6, "Ready To Digitize....", kRange},
                 {"ended, choosing a transfer", 7, "Ready To Digitize....", kRange},
                 {"reset", 8, kRange, kRange}};
    const std::string first = Chart();
    const std::string second = Chart(400, 300, "second.gif", "GIF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto& w = Opened();
        LoadByDialog(w, first);
        EXPECT_EQ(w.lblMessage->Caption(), kIdle);
        if (c.stage >= 1)
            Press(*w.cmdDigitize);
        if (c.stage >= 2)
            AcceptRange(w, "0", "100");
        for (int i = 0; i < std::min(c.stage - 2, 4); ++i)
            ClickAt(w, kCorners[i]);
        if (c.stage >= 7) {
            ClickAt(w, kInside);
            Press(*w.cmdDigitize); // "End/Reset"
            ASSERT_TRUE(w.fraXferData->Visible());
        }
        if (c.stage >= 8) {
            QTest::mouseClick(w.optXferMethod[0]->Widget(), Qt::LeftButton); // "Reset -"
            Press(*w.cmdGoXfer);
        }
        EXPECT_EQ(w.lblMessage->Caption(), c.prompt);
        EXPECT_EQ(w.imgMessage->Visible(), c.prompt != std::string(kIdle) && c.prompt != std::string(kRange));
        ExpectTheClickDoesWhatThePromptSays(w);

        LoadByDialog(w, second);
        EXPECT_EQ(w.lblMessage->Caption(), c.afterNewPicture);
        EXPECT_EQ(w.fraDigParms->Visible(), c.afterNewPicture == std::string(kRange));
        EXPECT_FALSE(w.fraXferData->Visible());
        for (int i = 1; i <= 4; ++i)
            EXPECT_FALSE(w.linScale[i]->Visible()) << i;
        ExpectTheClickDoesWhatThePromptSays(w);
        if (c.afterNewPicture == std::string(kRange)) {
            AcceptRange(w, "100", "200");
            EXPECT_EQ(w.lblMessage->Caption(), kCornerPrompts.front());
            EXPECT_EQ(w.cmdDigitize->Caption(), "End/Reset");
            EXPECT_TRUE(w.cmdDigitize->Enabled());
            for (int i = 0; i < 4; ++i)
                ExpectTheClickDoesWhatThePromptSays(w);
            ExpectTheClickDoesWhatThePromptSays(w);
        }
        plat::DeleteWindowInstances();
    }
}

// A second sheet of the same profile: its range is asked for with the first sheet's offered, its
// corners are marked afresh, and its points follow the first sheet's, which stay as they were. The
// second sheet is the first at half the size, so the same place on it is the same place on the ground
// but for the range's shift of 100.
TEST_F(DigitiserPrompts, ASecondSheetFollowsTheFirst) {
    auto& w = Opened();
    LoadByDialog(w, Chart());
    Press(*w.cmdDigitize);
    AcceptRange(w, "0", "100");
    for (auto at : kCorners)
        ClickAt(w, at);
    ClickAt(w, kInside);
    const std::string firstY = w.grdDigGround->TextMatrix(1, 0);
    const std::string firstZ = w.grdDigGround->TextMatrix(1, 1);
    ASSERT_FALSE(firstY.empty());

    LoadByDialog(w, Chart(400, 300, "second.gif", "GIF"));
    EXPECT_TRUE(w.fraDigParms->Visible());
    EXPECT_FALSE(w.cmdDigitize->Enabled());
    EXPECT_EQ(w.txtXMin->Text() + " " + w.txtXMax->Text(), "0 100");
    ClickAt(w, kInside); // no range yet: nothing
    EXPECT_EQ(FilledRows(w), 1);
    AcceptRange(w, "100", "200");
    EXPECT_FALSE(w.fraDigParms->Visible());
    for (auto at : kCorners)
        ClickAt(w, at);
    ASSERT_EQ(w.lblMessage->Caption(), "Ready To Digitize....");
    ClickAt(w, kInside);
    EXPECT_EQ(w.grdDigGround->TextMatrix(1, 0) + " " + w.grdDigGround->TextMatrix(1, 1),
              firstY + " " + firstZ);
    EXPECT_NEAR(plat::Val(w.grdDigGround->TextMatrix(2, 0)), plat::Val(firstY) + 100, 0.011);
    EXPECT_EQ(w.grdDigGround->TextMatrix(2, 1), firstZ);
}

} // namespace
