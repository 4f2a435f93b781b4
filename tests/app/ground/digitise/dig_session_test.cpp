/*
 * Tests DigSession, which walks a chart calibration from a start, through an accepted range and
 * four corner clicks, to digitising points into a GridModel. StartCalibration begins it,
 * AcceptRange checks the range texts and empties the grid, and MouseUp turns each release into a
 * Release result. MouseMove drags the corner still to be placed, and NewPicture and Reset restart
 * or drop a calibration. Each fixture test sizes its own grid and starts a calibration before it
 * runs, so every test starts with nothing carried over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ground/digitise/logic/DigSession.h"
#include "ground/digitise/logic/PointsGrid.h"
#include "platform/text/Strings.h"

namespace {

using common::MakeVector;
using digitise::DigSession;
using digitise::Prompt;
using digitise::Release;

const digitise::RangeTexts kRange{"0", "100", "0", "50"};

struct Session : ::testing::Test {
    void SetUp() override {
        digitise::SizeGridColumns(points, 3000, 255);
        ASSERT_TRUE(session.StartCalibration());
    }
    void Accept() { ASSERT_EQ(session.AcceptRange(kRange, points), ""); }
    // MouseUp takes a position and the grid, but no button, so every click helper here is a plain
    // release.
    Release Click(float x, float y) { return session.MouseUp(MakeVector(x, y, 0), points); }
    // The chart's corners in click order: LL, UL, LR, UR.
    void Calibrate() {
        Accept();
        // The first three corners report Corner; the fourth, the upper right, reports Ready and
        // moves the session on to digitising.
        for (auto [x, y] : {std::pair{1000.F, 4000.F}, {1500.F, 1000.F}, {4500.F, 4200.F}})
            ASSERT_EQ(Click(x, y), Release::Corner);
        ASSERT_EQ(Click(3500, 1200), Release::Ready);
    }

    plat::GridModel points;
    DigSession session;
};

TEST_F(Session, PromptsInOrderThenPoints) {
    EXPECT_EQ(session.DigState(), 1);
    EXPECT_FALSE(session.ParamsAccepted());
    // Before a range is accepted, a release is ignored and DigState stays at 1.
    EXPECT_EQ(Click(1000, 4000), Release::Ignored); // no range yet
    EXPECT_EQ(session.DigState(), 1);
    Accept();
    std::vector<Prompt> prompts{session.CurrentPrompt()};
    for (auto [x, y] : {std::pair{1000.F, 4000.F}, {1500.F, 1000.F}, {4500.F, 4200.F}, {3500.F, 1200.F}}) {
        Click(x, y);
        prompts.push_back(session.CurrentPrompt());
    }
    EXPECT_EQ(prompts, (std::vector<Prompt>{Prompt::LowLeft, Prompt::UpLeft, Prompt::LowRight,
                                            Prompt::UpRight, Prompt::ReadyToDig}));
    // After the last corner DigState reaches 5; it was 1 through both the range and the lower-left
    // prompt.
    EXPECT_EQ(session.DigState(), 5);
    EXPECT_EQ(digitise::PromptText(Prompt::ReadyToDig), "Ready To Digitize....");
    EXPECT_EQ(Click(10, 10), Release::Ignored); // outside the quadrilateral
    EXPECT_EQ(session.NextRow(), 1);
    // The bottom side runs from LL (1000,4000) to LR (4500,4200), so its midpoint is (2750,4100);
    // with X from 0 to 100 this point maps to about X = 50.
    EXPECT_EQ(Click(2750, 4099), Release::Point); // just above the bottom side's midpoint
    EXPECT_NEAR(std::stod(points.TextMatrix(1, 0)), 50, 0.1);
    EXPECT_EQ(points.TextMatrix(1, 1), plat::Format(session.LastGround().Y, "####0.00"));
    EXPECT_EQ(session.NextRow(), 2);
    EXPECT_FALSE(session.StartCalibration()); // one is under way
}

TEST_F(Session, NotConvexRestartsAtLowerLeftKeepingTheRange) {
    Accept();
    Click(1000, 4000);
    Click(1500, 1000);
    // Clicking (3500,1200) third and (4500,4200) fourth swaps the right-hand corners, so the sides
    // cross and the fourth release is refused.
    Click(3500, 1200); // UR's place clicked for LR: the sides cross
    EXPECT_EQ(Click(4500, 4200), Release::NotConvex);
    EXPECT_EQ(session.DigState(), 1);
    EXPECT_EQ(session.CurrentPrompt(), Prompt::LowLeft);
    // Only the corners are thrown away: the range stays accepted, so the next click is taken as
    // the lower left at once.
    EXPECT_TRUE(session.ParamsAccepted());
    EXPECT_EQ(Click(1000, 4000), Release::Corner);
    EXPECT_EQ(session.DigState(), 2);
}

TEST_F(Session, FullGridChangesNothing) {
    Calibrate();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Click(2000 + 10 * (i % 20), 2000 + 10 * (i / 20)), Release::Point) << i;
    EXPECT_EQ(points.TextMatrix(100, 0).empty(), false);
    const std::string last = points.TextMatrix(100, 0) + points.TextMatrix(100, 1);
    for (auto [x, y] : {std::pair{2500.F, 2500.F}, {10.F, 10.F}})
        EXPECT_EQ(Click(x, y), Release::GridFull);
    EXPECT_EQ(session.NextRow(), 101);
    EXPECT_EQ(points.Rows(), 101);
    EXPECT_EQ(points.TextMatrix(100, 0) + points.TextMatrix(100, 1), last);
}

TEST_F(Session, DragMovesThePendingCornerWithTheLeftButtonOnly) {
    Accept();
    // A move with button 2 is refused and leaves LL at the zero vector; only button 1 drags.
    EXPECT_FALSE(session.MouseMove(2, MakeVector(700, 700, 0)));
    EXPECT_EQ(session.CornerPoints().LL, common::Vector3{});
    EXPECT_TRUE(session.MouseMove(1, MakeVector(900, 3900, 0)));
    EXPECT_EQ(session.CornerPoints().LL, MakeVector(900, 3900, 0));
    // A release records whatever button it was: the release carries no button at all.
    EXPECT_EQ(Click(1000, 4000), Release::Corner);
    EXPECT_EQ(session.CornerPoints().LL, MakeVector(1000, 4000, 0));
    // Once LL is recorded, the pending corner is UL, so the drag moves UL and LL stays put.
    EXPECT_TRUE(session.MouseMove(1, MakeVector(1400, 900, 0)));
    EXPECT_EQ(session.CornerPoints().UL, MakeVector(1400, 900, 0));
    EXPECT_EQ(session.CornerPoints().LL, MakeVector(1000, 4000, 0));
}

TEST_F(Session, IdleAndDigitisingIgnoreDrags) {
    Calibrate();
    EXPECT_FALSE(session.MouseMove(1, MakeVector(0, 0, 0)));
    // Reset returns the session to state 0, where drags and clicks do nothing until
    // StartCalibration runs again.
    session.Reset();
    EXPECT_EQ(session.DigState(), 0);
    EXPECT_FALSE(session.MouseMove(1, MakeVector(0, 0, 0)));
    EXPECT_EQ(Click(2500, 2500), Release::Ignored);
    EXPECT_TRUE(session.StartCalibration());
    EXPECT_FALSE(session.ParamsAccepted()); // a new calibration asks for the range again
}

// Every state's prompt, and what a new picture makes of it: a calibration under way or done starts
// again from the range, keeping the points taken and going on after them; otherwise nothing changes.
TEST(SessionPrompts, EveryStateAndANewPictureInIt) {
    const struct {
        const char* state;
        // The number of corner clicks made after the range; -1 means AcceptRange is never called.
        int corners; // placed after the range: -1 no range accepted yet
        bool started;
        Prompt prompt;
    } cases[] = {
        {"idle", -1, false, Prompt::Idle},          {"waiting for the range", -1, true, Prompt::Range},
        {"lower left", 0, true, Prompt::LowLeft},   {"upper left", 1, true, Prompt::UpLeft},
        {"lower right", 2, true, Prompt::LowRight}, {"upper right", 3, true, Prompt::UpRight},
        {"digitising", 4, true, Prompt::ReadyToDig}};
    const std::pair<float, float> corners[] = {{1000, 4000}, {1500, 1000}, {4500, 4200}, {3500, 1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        plat::GridModel points;
        digitise::SizeGridColumns(points, 3000, 255);
        DigSession session;
        const auto click = [&](float x, float y) { return session.MouseUp(MakeVector(x, y, 0), points); };
        if (c.started) {
            ASSERT_TRUE(session.StartCalibration());
        }
        if (c.corners >= 0) {
            ASSERT_EQ(session.AcceptRange(kRange, points), "");
        }
        for (int i = 0; i < c.corners; ++i)
            click(corners[i].first, corners[i].second);
        // In the digitising case one point is taken first, so row 1 holds data before the new
        // picture.
        if (c.corners == 4) {
            ASSERT_EQ(click(2500, 2500), Release::Point);
        }
        EXPECT_EQ(session.CurrentPrompt(), c.prompt);
        const int state = session.DigState();
        // NewPicture restarts only once a range has been accepted; "idle" and "waiting for the
        // range" report false and keep their state and prompt.
        const bool restarts = c.corners >= 0;
        EXPECT_EQ(session.NewPicture(), restarts);
        if (!restarts) {
            EXPECT_EQ(session.DigState(), state);
            EXPECT_EQ(session.CurrentPrompt(), c.prompt);
            continue;
        }
        EXPECT_EQ(session.CurrentPrompt(), Prompt::Range);
        // After a restart, clicks are ignored until the new range is accepted, and accepting it
        // keeps the rows already filled.
        EXPECT_EQ(click(2500, 2500), Release::Ignored);
        const std::string first = points.TextMatrix(1, 0);
        ASSERT_EQ(session.AcceptRange({"100", "200", "0", "50"}, points), "");
        EXPECT_EQ(session.CurrentPrompt(), Prompt::LowLeft);
        EXPECT_EQ(points.TextMatrix(1, 0), first);
        for (auto [x, y] : corners)
            click(x, y);
        ASSERT_EQ(click(2500, 2500), Release::Point);
        // Points go on after those already taken: row 2 when one point existed, otherwise row 1.
        const int row = c.corners == 4 ? 2 : 1;
        EXPECT_EQ(session.NextRow(), row + 1);
        // The new X range runs from 100 to 200, so a point inside the corners must map above 100.
        EXPECT_GT(std::stod(points.TextMatrix(row, 0)), 100); // the new sheet's range
    }
}

// A calibration begun afresh after a new picture empties the grid again when its range is accepted.
TEST_F(Session, AFreshCalibrationAfterANewPictureStartsANewGrid) {
    Calibrate();
    ASSERT_EQ(Click(2500, 2500), Release::Point);
    ASSERT_TRUE(session.NewPicture());
    // Reset followed by StartCalibration is a fresh calibration. Unlike the NewPicture restart
    // above, its accepted range empties the grid and NextRow starts from 1 again.
    session.Reset();
    ASSERT_TRUE(session.StartCalibration());
    Accept();
    EXPECT_EQ(points.TextMatrix(1, 0), "");
    EXPECT_EQ(session.NextRow(), 1);
}

// A rejected range leaves everything as it was; an accepted one empties the grid.
TEST_F(Session, RangeAcceptance) {
    points.SetTextMatrix(3, 1, "7.00");
    // A rejected range returns its message text, leaves ParamsAccepted false and keeps the grid's
    // contents.
    EXPECT_EQ(session.AcceptRange({"0", "0", "0", "1"}, points), "Min X and Max X cannot be equal....");
    EXPECT_FALSE(session.ParamsAccepted());
    EXPECT_EQ(points.TextMatrix(3, 1), "7.00");
    Accept();
    EXPECT_EQ(points.TextMatrix(3, 1), "");
    // Accepting clears the data rows but writes the headings, with "Z" in row 0, column 1.
    EXPECT_EQ(points.TextMatrix(0, 1), "Z");
    EXPECT_EQ(session.Range().XMax, 100);
}

} // namespace
