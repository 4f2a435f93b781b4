#pragma once
// The analysis of the plot shown: the labels the plot window fills after each redraw, beside their
// captions (the approach's or the level run's, the others blank); a plot with no analysis blanks
// them all and says so in the frame's caption.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "plot/logic/ApproachResults.h"
#include "plot/logic/LevelRun.h"

#include <memory>
#include <vector>

class frmResults : public plat::Form {
public:
    frmResults();

    void ShowResults(const plot::ResultsLabels& labels);
    void ShowLevelRun(const plot::LevelRunLabels& labels);
    void ShowNoAnalysis();

    std::unique_ptr<plat::Frame> fraResults;
    std::unique_ptr<plat::Label> lblAngle, lblAveAng, lblBFSL, lblRDH, lblThAdjust, lblThVAdjust, lblARDH,
        lblZone2, lblZone3;
    std::unique_ptr<plat::Label> lblWidth, lblSymmetry, lblStructure, lblZone4, lblZone5, lbl90HzCLR,
        lbl150HzCLR, lblTCH, lblReversal1, lblReversal2, lblReversalRatio, lblRPI;
    // The static captions beside the value labels, in the rows' order.
    plat::ControlArray<plat::Label> lblCaption{*this, "lblCaption"};

private:
    // Blanks every value label under the frame's caption, before a plot's own figures (if any) go in.
    void ClearValues(const char* caption);

    std::vector<plat::Label*> values_; // every value label, in the rows' order
};

// The results window, created on first use.
frmResults& frmResults();
// Whether it exists and is loaded (the plot window unloads it only then).
bool frmResultsLoaded();
