/*
 * Builds the plot-parameters dialog in code: an X-axis frame, a Y-axis frame, an analysis frame,
 * an "other" frame and an Exit button, laid out in pixels and converted to twips. Form_Load fills
 * the controls from the model's plot settings and from the run record of the plot shown; loading_
 * is set meanwhile so the click handlers write nothing back. A few controls write at once: the
 * axis options set their PlotAxisMode bits, the units box sets PlotXUnit and the category options
 * set ToleranceCategory. Everything else waits for Exit, where Command1_Click stores it all,
 * converts manual X limits back to feet and flags tic counts under 4. A min box equal to its max
 * box sets minMaxError_, and while that is set Exit does nothing.
 */
#include "plot/ui/frmPlotParams.h"

#include "common/Constants.h"
#include "common/ModelCodes.h"
#include "common/controls/TextBoxRoutines.h"
#include "common/modFunctions.h"
#include "platform/services/MessageBox.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "platform/ui/Twips.h"
#include "plot/logic/AxisRanges.h"
#include "shell/model/ModelVariables.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace {

// PlotAxisMode layout: X uses bits 0-1 (mask 3) and Y uses bits 2-3 (mask 12). Bit 64 flags a Y
// tic count under 4 and bit 128 flags an X tic count under 4.
constexpr int kXBits = 3, kYBits = 12, kYTicsLow = 64, kXTicsLow = 128;
// The mode bits of options 0 "Auto-Zoom", 1 "Manual Scaling", 2 "Scale by Run Type".
constexpr std::uint8_t kXModeOf[] = {3, 1, 2};
// The same option order for Y. Auto-Zoom sets both Y bits, manual sets only 4 and run type sets
// only 8; Form_Load reads them back by testing 8 and then 4.
constexpr std::uint8_t kYModeOf[] = {12, 4, 8};
// Both axes share these captions, and the option index is the position in this array.
constexpr const char* kChoices[] = {"Auto-Zoom", "Manual Scaling", "Scale by Run Type"};
// The item index is the flight type that is stored. Form_Load shows item 0 for any type past
// kOrbit.
constexpr const char* kFlightItems[] = {"0 - None",
                                        "1 - Constant Radius",
                                        "2 - Linear Cut",
                                        "3 - Pattern A",
                                        "4 - Pattern B",
                                        "5 - Pattern B, 2\xB0-3\xB0",
                                        "6 - Pattern A, 0-10,000 ft.",
                                        "7 - Pattern C"};

// Layout figures are written in pixels, while controls are moved in twips.
int Tw(int pixels) {
    return plat::PixelsToTwips(pixels);
}

// A box's number as the plot keeps it: any text that is no finite number of a Single gives 0.
float BoxValue(const plat::TextBox& box) {
    double v = 0;
    try {
        v = plat::Val(box.Text());
    } catch (const std::exception&) {
        return 0;
    }
    // Example: "1e40" parses to a finite double but is outside the Single range, so it gives 0,
    // just like text that fails to parse.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return 0;
    return static_cast<float>(v);
}

// The shown X value per stored foot (or degree).
float XFactor(int unit) {
    // Only unit 1 (the "nmi" item) scales, so a stored v feet shows as v /
    // kFeetPerNauticalMileSingle. Feet and degrees show as they are stored.
    return unit == 1 ? 1.0F / common::kFeetPerNauticalMileSingle : 1.0F;
}

// A shown X value in feet, by the boxes' rule: one whose feet are no finite Single gives 0.
float InFeet(float shown, float factor) {
    // Example: with factor 1/k, a shown 2 gives 2k feet. A shown value large enough to overflow
    // gives inf here, which is returned as 0.
    const float feet = shown / factor;
    return std::isfinite(feet) ? feet : 0;
}

// Every setting read or written below lives in the shared model; the dialog keeps no copy of its
// own.
plot::PlotSettings& Settings() {
    return shell::Model().PlotSettings;
}

} // namespace

frmPlotParams::frmPlotParams() : plat::Form("frmPlotParams") {
    SetCaption("Plot Parameters");
    BuildXAxis();
    BuildYAxis();
    BuildAnalysis();
    BuildOther();
    Command1 = std::make_unique<plat::CommandButton>(*this, "Command1");
    Command1->SetCaption("Exit");
    Command1->Move(Tw(251), Tw(286), Tw(80), Tw(26));
    Command1->Click = [this] { Command1_Click(); };
    // This has to follow BuildOther, because the client width is taken from Frame4's right edge
    // and BuildOther may widen that frame.
    SetClientSize(Frame4->Left() + Frame4->Width() + Tw(8), Tw(320));
    Load = [this] { Form_Load(); };
}

void frmPlotParams::AddLabel(plat::Container& in, const char* name, const char* caption, int left, int top,
                             int width) {
    // labels_ owns the caption labels, so they live as long as the form does.
    auto& label = labels_.emplace_back(std::make_unique<plat::Label>(in, name));
    label->SetCaption(caption);
    label->Move(Tw(left), Tw(top), Tw(width), Tw(16));
}

// A numeric box: Enter and leaving convert a unit suffix into the unit the box shows (none for the Y
// and tic boxes, and none for X in degrees), then put "0" for what is not a number.
std::unique_ptr<plat::TextBox> frmPlotParams::Box(plat::Container& in, const char* name, int left, int top,
                                                  int width, Units units) {
    auto box = std::make_unique<plat::TextBox>(in, name);
    box->Move(Tw(left), Tw(top), Tw(width), Tw(20));
    // Both events get the same step settings, whose first flag is false only for Units::None
    // boxes.
    const plat::NumericSteps steps{units != Units::None, true};
    box->SetNumericBehaviour({steps, steps,
                              [this, units](plat::TextBox& b) {
                                  // Runway boxes always convert to feet. Other boxes follow
                                  // cmbUnits at the moment of the event, and with "Deg." (index 2)
                                  // or no selection nothing is converted.
                                  if (units == Units::Feet) {
                                      common::ConvertTextBoxUnits(b, common::UnitFeet);
                                  } else if (cmbUnits->ListIndex() == 0) {
                                      common::ConvertTextBoxUnits(b, common::UnitFeet);
                                  } else if (cmbUnits->ListIndex() == 1) {
                                      common::ConvertTextBoxUnits(b, common::UnitNauticalMiles);
                                  }
                              },
                              [](plat::TextBox& b) { common::EnsureNumericText(b); }});
    return box;
}

void frmPlotParams::BuildXAxis() {
    Frame2 = std::make_unique<plat::Frame>(*this, "Frame2");
    Frame2->SetCaption("X-Axis");
    Frame2->Move(Tw(8), Tw(8), Tw(280), Tw(150));
    for (int i = 0; i < 3; ++i)
        optXChoice.LoadIn(*Frame2, i).SetCaption(kChoices[i]);
    for (int i = 0; i < 3; ++i)
        optXChoice(i).Move(Tw(8), Tw(18 + 18 * i), Tw(150), Tw(18));
    // The option index (0..2) picks that axis's mode bits from kXModeOf or kYModeOf.
    optXChoice.Click = [this](int index) { AxisChoice_Click(true, index); };
    AddLabel(*Frame2, "lblXMax", "Xmax = ", 8, 80, 50);
    txtXMax = Box(*Frame2, "txtXMax", 62, 76, 80, Units::ByXUnit);
    AddLabel(*Frame2, "lblXMin", " Xmin = ", 8, 102, 50);
    txtXMin = Box(*Frame2, "txtXMin", 62, 98, 80, Units::ByXUnit);
    AddLabel(*Frame2, "lblXTics", "#Tics = ", 8, 124, 50);
    txtXtics = Box(*Frame2, "txtXtics", 62, 120, 40, Units::None);
    AddLabel(*Frame2, "lblUnits", " Units = ", 150, 80, 60);
    cmbUnits = std::make_unique<plat::ComboBox>(*Frame2, "cmbUnits");
    for (const char* item : {"Feet", "nmi", "Deg."})
        cmbUnits->AddItem(item);
    cmbUnits->Move(Tw(150), Tw(96), Tw(90), Tw(22));
    // The chosen unit is stored at once rather than on Exit.
    cmbUnits->Click = [this] { Settings().PlotXUnit = static_cast<std::uint8_t>(cmbUnits->ListIndex()); };
    chkXInvert = std::make_unique<plat::CheckBox>(*Frame2, "chkXInvert");
    chkXInvert->SetCaption("Invert Axis");
    chkXInvert->Move(Tw(150), Tw(122), Tw(110), Tw(18));
    // Only leaving the min box runs the check, so equal limits are caught when the min box loses
    // focus.
    txtXMin->LostFocus = [this] { CheckMinMax(*txtXMax, *txtXMin); };
}

void frmPlotParams::BuildYAxis() {
    Frame1 = std::make_unique<plat::Frame>(*this, "Frame1");
    Frame1->SetCaption("Y-Axis");
    Frame1->Move(Tw(294), Tw(8), Tw(280), Tw(150));
    for (int i = 0; i < 3; ++i)
        optYChoice.LoadIn(*Frame1, i).SetCaption(kChoices[i]);
    for (int i = 0; i < 3; ++i)
        optYChoice(i).Move(Tw(8), Tw(18 + 18 * i), Tw(150), Tw(18));
    optYChoice.Click = [this](int index) { AxisChoice_Click(false, index); };
    AddLabel(*Frame1, "lblYMax", "Ymax = ", 8, 80, 50);
    txtYMax = Box(*Frame1, "txtYMax", 62, 76, 80, Units::None);
    AddLabel(*Frame1, "lblYMin", " Ymin = ", 8, 102, 50);
    txtYMin = Box(*Frame1, "txtYMin", 62, 98, 80, Units::None);
    AddLabel(*Frame1, "lblYTics", "#Tics = ", 8, 124, 50);
    txtYtics = Box(*Frame1, "txtYtics", 62, 120, 40, Units::None);
    chkYInvert = std::make_unique<plat::CheckBox>(*Frame1, "chkYInvert");
    chkYInvert->SetCaption("Invert Axis");
    chkYInvert->Move(Tw(150), Tw(122), Tw(110), Tw(18));
    txtYMin->LostFocus = [this] { CheckMinMax(*txtYMax, *txtYMin); };
}

void frmPlotParams::BuildAnalysis() {
    Frame3 = std::make_unique<plat::Frame>(*this, "Frame3");
    Frame3->SetCaption("Analysis");
    Frame3->Move(Tw(8), Tw(164), Tw(280), Tw(114));
    chkTolerances = std::make_unique<plat::CheckBox>(*Frame3, "chkTolerances");
    chkTolerances->SetCaption("Show Analysis:");
    chkTolerances->Move(Tw(8), Tw(18), Tw(120), Tw(18));
    AddLabel(*Frame3, "lblCategory", "Category:", 8, 42, 60);
    const char* romans[] = {"I", "II", "III"};
    // The options are numbered 1..3, so an option's index equals the ToleranceCategory it stands
    // for; category 0 has no option.
    for (int i = 1; i <= 3; ++i) {
        optCat.LoadIn(*Frame3, i).SetCaption(romans[i - 1]);
        optCat(i).Move(Tw(70 + 40 * (i - 1)), Tw(40), Tw(40), Tw(18));
    }
    // The guard keeps Form_Load's own selection from being written back to the model.
    optCat.Click = [this](int index) {
        if (!loading_)
            shell::Model().ILSData.ToleranceCategory = static_cast<std::uint8_t>(index);
    };
    chkCDISmoothing = std::make_unique<plat::CheckBox>(*Frame3, "chkCDISmoothing");
    chkCDISmoothing->SetCaption("Use CDI Smoothing Filter");
    chkCDISmoothing->Move(Tw(8), Tw(64), Tw(260), Tw(18));
    chkUseOldZ3Calc = std::make_unique<plat::CheckBox>(*Frame3, "chkUseOldZ3Calc");
    chkUseOldZ3Calc->SetCaption("Use Smoothing Method of Z3 Calc.");
    chkUseOldZ3Calc->Move(Tw(8), Tw(86), Tw(260), Tw(18));
}

void frmPlotParams::BuildOther() {
    Frame4 = std::make_unique<plat::Frame>(*this, "Frame4");
    Frame4->SetCaption("Other");
    Frame4->Move(Tw(294), Tw(164), Tw(280), Tw(114));
    chkLabel = std::make_unique<plat::CheckBox>(*Frame4, "chkLabel");
    chkLabel->SetCaption("Plot Label:");
    chkLabel->Move(Tw(8), Tw(18), Tw(95), Tw(18));
    chkLabel->Click = [this] { chkLabel_Click(); };
    txtLabel = std::make_unique<plat::TextBox>(*Frame4, "txtLabel");
    txtLabel->Move(Tw(105), Tw(16), Tw(165), Tw(20));
    // One label holds both captions, the blanks between them leaving room for the length box; the
    // boxes go where the captions end in the label's font, the frame widening if it must.
    const char* runway = "RWY Length =                              Width =";
    // The caption is measured in the font of a newly made QLabel.
    const QFontMetrics metrics = QLabel().fontMetrics();
    // widthLeft is where the width box starts: an 8-pixel margin, the whole caption's advance,
    // then a 4-pixel gap. Example: an advance of 200 gives 212.
    const int widthLeft = 8 + metrics.horizontalAdvance(runway) + 4;
    AddLabel(*Frame4, "lblRWY", runway, 8, 46, widthLeft - 8);
    // The label is moved to top 42 and height 22 so it lines up with the boxes; AddLabel had
    // placed it at 46 with height 16.
    labels_.back()->Move(Tw(8), Tw(42), Tw(widthLeft - 8), Tw(22)); // the length box lies inside it
    txtRWYLength =
        Box(*Frame4, "txtRWYLength", 8 + metrics.horizontalAdvance("RWY Length = "), 42, 70, Units::Feet);
    txtRWYWidth = Box(*Frame4, "txtRWYWidth", widthLeft, 42, 48, Units::Feet);
    // The frame stays 280 wide unless the width box (48) plus an 8-pixel margin needs more. With
    // widthLeft 212 that is max(280, 268), so 280.
    Frame4->SetWidth(Tw(std::max(280, widthLeft + 56)));
    AddLabel(*Frame4, "lblFlight", "Flight Profile:", 8, 68, 100);
    cmbFlightPlot = std::make_unique<plat::ComboBox>(*Frame4, "cmbFlightPlot");
    for (const char* item : kFlightItems)
        cmbFlightPlot->AddItem(item);
    cmbFlightPlot->Move(Tw(8), Tw(84), Tw(262), Tw(22));
}

void frmPlotParams::Form_Load() {
    const plot::PlotSettings& s = Settings();
    const shell::ModelVariables& m = shell::Model();
    // loading_ keeps the handlers from writing while the controls are filled. The min/max error is
    // cleared on every load.
    loading_ = true;
    minMaxError_ = 0;
    const bool labelled = !s.PlotLabel.empty();
    chkLabel->SetValue(labelled ? 1 : 0);
    txtLabel->SetEnabled(labelled);
    if (labelled)
        txtLabel->SetText(plat::Trim(s.PlotLabel));
    chkTolerances->SetValue(s.ShowAnalysis != 0 ? 1 : 0);
    chkCDISmoothing->SetValue(s.UseCDIFilter != 0 ? 1 : 0);
    chkUseOldZ3Calc->SetValue(s.UseOldZ3Calc != 0 ? 1 : 0);
    // The plot shown, as its run recorded it: an angle's unit is degrees whatever unit was chosen.
    const plot::PlotRun run = shell::ShownPlotRun(m);
    const std::uint8_t unit = plot::XAxisUnit(run.XAxisVar, run.PlotXUnit);
    // A unit past 2 is shown as Feet.
    cmbUnits->SetListIndex(unit <= 2 ? unit : 0);
    cmbFlightPlot->SetListIndex(run.FlightType <= common::flight::kOrbit ? run.FlightType : 0);
    txtYMax->SetText(plat::Str(s.PlotYMax));
    txtYMin->SetText(plat::Str(s.PlotYMin));
    txtYtics->SetText(plat::Str(s.PlotYTics));
    chkYInvert->SetValue(s.PlotYDir == -1 ? 1 : 0);
    const float f = XFactor(unit);
    // Stored X limits are in feet and are shown in the displayed unit, so they are multiplied by
    // the factor.
    txtXMax->SetText(plat::Str(s.PlotXMax * f));
    txtXMin->SetText(plat::Str(s.PlotXMin * f));
    txtXtics->SetText(plat::Str(s.PlotXTics));
    chkXInvert->SetValue(s.PlotXDir == -1 ? 1 : 0);
    // Example: mode 13 (8|4|1) has both Y bits set, so Y is Auto-Zoom (0). Bit 2 is clear, so X is
    // Manual (1).
    const int yOption = (s.PlotAxisMode & 8) == 0 ? 1 : (s.PlotAxisMode & 4) == 0 ? 2 : 0;
    const int xOption = (s.PlotAxisMode & 2) == 0 ? 1 : (s.PlotAxisMode & 1) == 0 ? 2 : 0;
    optYChoice(yOption).SetValue(true);
    // Only the manual option (index 1) enables an axis's boxes and its invert check.
    EnableAxis(false, yOption == 1);
    optXChoice(xOption).SetValue(true);
    EnableAxis(true, xOption == 1);
    txtRWYLength->SetText(plat::Format(s.RunwayLength, "#####0.0#"));
    txtRWYWidth->SetText(plat::Format(s.RunwayWidth, "#####0.0#"));
    // Category 0 (no envelope) has no option: none is set until the user picks one.
    const std::uint8_t category = m.ILSData.ToleranceCategory;
    if (category >= 1 && category <= 3)
        optCat(category).SetValue(true);
    loading_ = false;
}

void frmPlotParams::chkLabel_Click() {
    if (loading_)
        return;
    // The box is toggled by its enabled state, not by the check's value; Form_Load sets the two
    // together so that they start in step.
    if (txtLabel->Enabled()) {
        txtLabel->SetEnabled(false);
        // Unchecking clears the stored label at once. Checking again keeps whatever text the box
        // still holds.
        Settings().PlotLabel.clear();
    } else {
        txtLabel->SetEnabled(true);
    }
}

void frmPlotParams::AxisChoice_Click(bool xAxis, int index) {
    if (loading_)
        return;
    EnableAxis(xAxis, index == 1);
    std::uint8_t& mode = Settings().PlotAxisMode;
    const int bits = xAxis ? kXBits : kYBits;
    const std::uint8_t value = xAxis ? kXModeOf[index] : kYModeOf[index];
    // Only this axis's bits are replaced. Example: mode 13 with X set to run type gives (13 & ~3)
    // | 2 = 14.
    mode = static_cast<std::uint8_t>((mode & ~bits) | value);
}

void frmPlotParams::EnableAxis(bool xAxis, bool manual) {
    // The same four controls exist on each axis: max, min, tics and invert.
    plat::Control* controls[] = {xAxis ? txtXMax.get() : txtYMax.get(), xAxis ? txtXMin.get() : txtYMin.get(),
                                 xAxis ? txtXtics.get() : txtYtics.get(),
                                 xAxis ? chkXInvert.get() : chkYInvert.get()};
    for (plat::Control* c : controls)
        c->SetEnabled(manual);
}

void frmPlotParams::CheckMinMax(plat::TextBox& maxBox, plat::TextBox& minBox) {
    // Values are compared as BoxValue reads them, so two texts that both fail to parse count as
    // equal (0 and 0).
    if (BoxValue(maxBox) == BoxValue(minBox)) {
        minBox.SetText("Error");
        minMaxError_ = 1;
    } else {
        minMaxError_ = 0;
    }
}

void frmPlotParams::Command1_Click() {
    // While the min box reads "Error", Exit returns silently until the limits differ and the min
    // box is left again.
    if (minMaxError_ == 1)
        return;
    plot::PlotSettings& s = Settings();
    shell::ModelVariables& m = shell::Model();
    // Both tic flags are cleared first, so after this Exit they reflect only this Exit's boxes.
    int mode = s.PlotAxisMode & ~(kYTicsLow | kXTicsLow);
    s.PlotLabel = chkLabel->Value() == 1 ? plat::Trim(txtLabel->Text()) : std::string();
    s.UseCDIFilter = static_cast<std::uint8_t>(chkCDISmoothing->Value());
    s.ShowAnalysis = static_cast<std::uint8_t>(chkTolerances->Value());
    s.UseOldZ3Calc = static_cast<std::uint8_t>(chkUseOldZ3Calc->Value());
    // A list with no selection (-1) is stored as 0.
    m.PlotFlightType = static_cast<std::uint8_t>(std::max(cmbFlightPlot->ListIndex(), 0));
    s.PlotXUnit = static_cast<std::uint8_t>(std::max(cmbUnits->ListIndex(), 0));
    // Both describe the plot shown, so its record takes them too.
    if (plot::PlotRun* run = shell::PlotRunOf(m, m.OutFile)) {
        run->FlightType = m.PlotFlightType;
        run->PlotXUnit = s.PlotXUnit;
    }
    if (optYChoice(1).Value()) {
        mode = (mode & ~kYBits) | 4;
        s.PlotYMax = BoxValue(*txtYMax);
        // Equal limits are stored with min = max - 100. Example: 5 and 5 give max 5 and min -95.
        s.PlotYMin = BoxValue(*txtYMin) == s.PlotYMax ? s.PlotYMax - 100 : BoxValue(*txtYMin);
        s.PlotYTics = BoxValue(*txtYtics);
        // A Y tic count under 4 is clamped to 4 and flagged. Example: 2 is stored as 4 and bit 64
        // is set.
        if (s.PlotYTics < 4) {
            s.PlotYTics = 4;
            mode |= kYTicsLow;
        }
    } else {
        mode = (mode & ~kYBits) | (optYChoice(2).Value() ? 8 : 12);
    }
    s.PlotYDir = chkYInvert->Value() == 1 ? -1 : 1;
    s.PlotXDir = chkXInvert->Value() == 1 ? -1 : 1;
    // An empty runway box gives 10000 or 150; any other text goes through BoxValue.
    s.RunwayLength = txtRWYLength->Text().empty() ? 10000.0F : BoxValue(*txtRWYLength);
    s.RunwayWidth = txtRWYWidth->Text().empty() ? 150.0F : BoxValue(*txtRWYWidth);
    if (optXChoice(1).Value()) {
        mode = (mode & ~kXBits) | 1;
        // This must follow the PlotXUnit store above, because the conversion uses the unit just
        // chosen, or degrees when the X variable is an angle.
        const float f = XFactor(plot::XAxisUnit(shell::ShownPlotRun(m).XAxisVar, s.PlotXUnit));
        const float xMax = BoxValue(*txtXMax);
        // Equal X limits become max - 1 in the shown unit, and only then are converted to feet.
        const float xMin = BoxValue(*txtXMin) == xMax ? xMax - 1 : BoxValue(*txtXMin);
        s.PlotXMax = InFeet(xMax, f);
        s.PlotXMin = InFeet(xMin, f);
        s.PlotXTics = BoxValue(*txtXtics);
        // Unlike Y, the X tic count is stored as typed and is only flagged.
        if (s.PlotXTics < 4)
            mode |= kXTicsLow;
    } else {
        mode = (mode & ~kXBits) | (optXChoice(2).Value() ? 2 : 3);
    }
    s.PlotAxisMode = static_cast<std::uint8_t>(mode);
    const bool yLow = (mode & kYTicsLow) != 0, xLow = (mode & kXTicsLow) != 0;
    // With neither flag set the dialog unloads. Otherwise all settings are already stored, and the
    // window stays open behind the warning.
    if (!yLow && !xLow) {
        plat::Unload(*this);
        return;
    }
    const char* text = xLow && yLow ? "X-Axis and Y-axis tics must be greater than 4"
                       : xLow       ? "X-Axis tics must be greater than 4"
                                    : "Y-Axis tics must be greater than 4";
    plat::MsgBox(text, plat::vbExclamation);
}

namespace {

// A function-local static, built on the first call and shared by every later call.
plat::DefaultInstance<class frmPlotParams>& Instance() {
    static plat::DefaultInstance<class frmPlotParams> instance;
    return instance;
}

} // namespace

class frmPlotParams& frmPlotParams() {
    return Instance()();
}
