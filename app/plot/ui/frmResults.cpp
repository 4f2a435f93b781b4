/*
 * Builds the analysis-results window from a table of 21 rows. Each row has a caption label in the
 * lblCaption array and a value label held by its own member, and the rows are stacked 20 pixels
 * apart in one frame; the frame's size and the window's size follow from the row count. Each Show
 * method first blanks every value label through values_ and sets the frame caption, then fills
 * only its own labels, so figures from an earlier plot never stay behind.
 */
#include "plot/ui/frmResults.h"

#include "platform/ui/Twips.h"

#include <array>

using plat::Place;

namespace {

constexpr int kRowHeight = 20;
constexpr int kCaptionWidth = 100;
constexpr int kValueWidth = 170;

} // namespace

frmResults::frmResults() : plat::Form("frmResults") {
    SetCaption("Analysis Results ");
    fraResults = std::make_unique<plat::Frame>(*this, "fraResults");
    fraResults->SetCaption("Results");
    // label points at the member that the loop creates for the row.
    struct Row {
        std::unique_ptr<plat::Label>* label;
        const char* name;
        const char* caption; // empty: the label has no caption of its own
    };
    // This order is both the on-screen order and the order of values_.
    const std::array<Row, 21> rows{{
        {&lblAngle, "lblAngle", "Angle / Align:"},
        {&lblAveAng, "lblAveAng", "Ave \xD8:"},
        {&lblBFSL, "lblBFSL", "BFSL:"},
        {&lblRDH, "lblRDH", "RDH:"},
        {&lblThAdjust, "lblThAdjust", "TH Adjust Hz:"},
        {&lblThVAdjust, "lblThVAdjust", "Vrt:"},
        {&lblARDH, "lblARDH", "ARDH:"},
        {&lblZone2, "lblZone2", "Zone2:"},
        {&lblZone3, "lblZone3", "Zone3:"},
        {&lblWidth, "lblWidth", "Width:"},
        {&lblSymmetry, "lblSymmetry", "Symmetry:"},
        {&lblStructure, "lblStructure", "Structure:"},
        {&lblZone4, "lblZone4", "Zone4:"},
        {&lblZone5, "lblZone5", "Zone5:"},
        {&lbl90HzCLR, "lbl90HzCLR", "90Hz CLRs:"},
        {&lbl150HzCLR, "lbl150HzCLR", "150Hz CLRs:"},
        {&lblTCH, "lblTCH", "TCH:"},
        {&lblReversal1, "lblReversal1", ""},
        {&lblReversal2, "lblReversal2", "Rvrsl Sgmnt 2:"},
        {&lblReversalRatio, "lblReversalRatio", "Rvrsl Ratio:"},
        {&lblRPI, "lblRPI", "RPI:"},
    }};
    // The first row starts at 20 to leave room for the frame caption. After 21 rows y is 20 + 21 *
    // 20 = 440.
    int y = 20;
    int index = 0;
    for (const Row& r : rows) {
        // Each caption's array index equals its row index, 0..20.
        plat::Label& caption = lblCaption.LoadIn(*fraResults, index++);
        caption.SetCaption(r.caption);
        Place(caption, 8, y, kCaptionWidth, kRowHeight);
        *r.label = std::make_unique<plat::Label>(*fraResults, r.name);
        // values_ lets ClearValues reach every value label without naming each one.
        values_.push_back(r.label->get());
        Place(**r.label, 8 + kCaptionWidth, y, kValueWidth, kRowHeight);
        y += kRowHeight;
    }
    // With y at 440 the frame is 286 by 448 pixels.
    Place(*fraResults, 8, 8, kCaptionWidth + kValueWidth + 16, y + 8);
    // The client area is 302 by 464 pixels, leaving a margin around the frame.
    SetClientSize(plat::PixelsToTwips(kCaptionWidth + kValueWidth + 32), plat::PixelsToTwips(y + 24));
}

namespace {

constexpr const char* kResultsCaption = "Results";
constexpr const char* kNoAnalysisCaption = "No analysis for this plot";

} // namespace

void frmResults::ClearValues(const char* caption) {
    for (plat::Label* l : values_)
        l->SetCaption("");
    fraResults->SetCaption(caption);
}

void frmResults::ShowNoAnalysis() {
    ClearValues(kNoAnalysisCaption);
}

void frmResults::ShowLevelRun(const plot::LevelRunLabels& l) {
    // Only the level run's four labels are filled; the rest stay blank from ClearValues.
    ClearValues(kResultsCaption);
    lblAngle->SetCaption(l.lblAngle);
    lblWidth->SetCaption(l.lblWidth);
    lblSymmetry->SetCaption(l.lblSymmetry);
    lblStructure->SetCaption(l.lblStructure);
}

void frmResults::ShowResults(const plot::ResultsLabels& l) {
    // Only the approach's nine labels are filled; the level-run labels stay blank.
    ClearValues(kResultsCaption);
    lblAngle->SetCaption(l.lblAngle);
    lblAveAng->SetCaption(l.lblAveAng);
    lblBFSL->SetCaption(l.lblBFSL);
    lblRDH->SetCaption(l.lblRDH);
    lblThAdjust->SetCaption(l.lblThAdjust);
    lblThVAdjust->SetCaption(l.lblThVAdjust);
    lblARDH->SetCaption(l.lblARDH);
    lblZone2->SetCaption(l.lblZone2);
    lblZone3->SetCaption(l.lblZone3);
}

namespace {

plat::DefaultInstance<class frmResults>& Instance() {
    static plat::DefaultInstance<class frmResults> instance;
    return instance;
}

} // namespace

class frmResults& frmResults() {
    return Instance()();
}

bool frmResultsLoaded() {
    // Exists is tested first, and && skips the instance call whenever it is false.
    return Instance().Exists() && Instance()().IsLoaded();
}
