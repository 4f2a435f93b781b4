/*
 * Draws one plot page on a device context from the model's plot file, or from a second trace file
 * laid over an existing page. Draw reads the run record kept for the file, reads the points
 * through the view's file cache (or straight from the trace file) and may filter them. It then
 * sets the axis ranges and scales, draws axes, curve, any approach or level-run analysis and the
 * titles, in that order. PlotData wraps Draw so that EndPlot runs on every exit and an exception
 * becomes one message. The settings and ILSData live in shell::Model() and are changed by the
 * redraw; the PlotView caches carry over between redraws.
 */
#include "plot/ui/PlotPage.h"

#include "common/ModelCodes.h"
#include "platform/services/MessageBox.h"
#include "plot/logic/CDIFilter.h"
#include "plot/logic/PlotFileReader.h"
#include "plot/mm/modPlot_mm.h"
#include "plot/page/PageTexts.h"
#include "plot/page/PlotClip.h"
#include "plot/ui/PlotLinks.h"
#include "shell/model/ModelVariables.h"

#include <exception>
#include <filesystem>
#include <vector>

using namespace plot;
using plat::Colour;
using plat::DeviceContext;

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kGrey = 0xC0C0C0;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kMagenta = 0xFF00FF;

const std::string kArial = "Arial";
const std::string kArialBlack = "Arial Black";

// Everything one redraw draws with.
struct Page {
    // References only, so a Page must not outlive the redraw's device context, settings and
    // scales.
    DeviceContext& dc;
    const PlotSettings& s;
    const PlotScales& scales;
};

// Data segments clipped to the plot area as they are added, the ones left drawn together, solid, one
// unit wide; one that lies outside is left out.
class DataLines {
public:
    // Holds the Page by reference, so a DataLines is used only inside the redraw that made it.
    explicit DataLines(const Page& p) : p_(p) {}
    void Add(float x1, float y1, float x2, float y2) {
        // The clip moves the four ends in place; a segment with nothing left inside has x2 set to
        // kClippedAway and is not kept.
        ClipToPlotArea(x1, y1, x2, y2, p_.s, p_.scales.X, p_.scales.Y);
        if (x2 != kClippedAway)
            lines_.push_back({x1, y1, x2, y2});
    }
    void Draw(Colour colour) const { DrawLines(p_.dc, lines_, colour, plat::PS_SOLID, 1); }

private:
    const Page& p_;
    std::vector<PageSegment> lines_;
};

// A single segment clipped and drawn on its own; one wholly outside draws an empty list.
void DataLine(const Page& p, float x1, float y1, float x2, float y2, Colour colour) {
    DataLines line(p);
    line.Add(x1, y1, x2, y2);
    line.Draw(colour);
}

// All page text is black; x and y are in page inches, and anchor, size and face go through
// unchanged.
void Text(DeviceContext& dc, const std::string& text, float x, float y, int anchor, int size,
          const std::string& face, float angle = 0) {
    PlotTextInches(dc, text, x, y, anchor, angle, size, face, kBlack);
}

// The part of the zone-3 curve between the category's inner end and point B: the segment k -> k+1,
// cut at either end, or nothing.
bool Zone3Segment(float& x1, float& y1, float& x2, float& y2, float inner) {
    // yAt is only used where the segment's ends lie on opposite sides of the cut, so x2 never
    // equals x1 there.
    const auto yAt = [&](float x) { return y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
    // The segment starts between inner and B. If it ends past inner it is cut at inner: from x1 =
    // inner + 200 to x2 = inner - 100, y2 becomes the value two thirds of the way from y1 to the
    // old y2.
    if (x1 <= kPointB && x2 <= kPointB && x1 >= inner) {
        if (x2 < inner) {
            y2 = yAt(inner);
            x2 = inner;
        }
        return true;
    }
    // The segment starts beyond B and ends between inner and B, so its start is moved back to B. A
    // segment reaching both beyond B and past inner fits neither case and is dropped.
    if (x1 > kPointB && x2 <= kPointB && x2 >= inner) {
        y1 = yAt(kPointB);
        x1 = kPointB;
        return true;
    }
    return false;
}

// Level 0 draws nothing, 1 the envelope lines, 2 the lines and the texts. Zone 2 runs from A to B
// as the mean CDI with limits of plus and minus 30 at A, narrowing to plus and minus t3 at B. Zone
// 3 is the reference curve and its copies shifted by plus and minus t3, kept between B and
// CatIFactor.
void DrawApproach(const Page& p, ILSAnalysisRec& rec, const RefCurve& ref, int level, double xFactor) {
    if (level < 1)
        return;
    const float t2 = 30.0F;
    // Tolerance category 1 keeps 30 at B; any other category narrows it to 20.
    const float t3 = rec.ToleranceCategory == 1 ? 30.0F : 20.0F;
    // Vertical markers at A, B and the category's inner end, each spanning the full Y range.
    for (const float x : {kPointA, kPointB, rec.CatIFactor})
        DataLine(p, x, p.s.PlotYMax, x, p.s.PlotYMin, kRed);
    const float mean = rec.Zone2MeanCDI;
    DataLine(p, kPointA, mean, kPointB, mean, kRed);
    DataLine(p, kPointA, mean + t2, kPointB, mean + t3, kRed);
    DataLine(p, kPointA, mean - t2, kPointB, mean - t3, kRed);
    // All three zone-3 curves are gathered and drawn in a single call.
    DataLines zone3(p);
    for (const float offset : {0.0F, t3, -t3}) {
        // Written as k + 1 < Count so that an empty curve runs no iterations instead of
        // underflowing.
        for (std::size_t k = 0; k + 1 < ref.Count(); ++k) {
            float x1 = ref.X[k];
            float y1 = ref.Y[k] + offset;
            float x2 = ref.X[k + 1];
            float y2 = ref.Y[k + 1] + offset;
            if (Zone3Segment(x1, y1, x2, y2, rec.CatIFactor))
                zone3.Add(x1, y1, x2, y2);
        }
    }
    zone3.Draw(kRed);
    if (level < 2)
        return;
    // The positions in the X axis' unit: feet or nautical miles, metres or kilometres.
    ILSAnalysisRec shown = rec;
    // Only the copy is scaled, so rec keeps its positions in file units and later redraws do not
    // scale them twice.
    shown.Zone2MaxPos = static_cast<float>(shown.Zone2MaxPos * xFactor);
    shown.Zone3MaxPos = static_cast<float>(shown.Zone3MaxPos * xFactor);
    const ApproachAnnotation a = ApproachAnnotationTexts(shown, p.s.UseOldZ3Calc, 0);
    for (std::size_t i = 0; i < a.Lines.size(); ++i)
        Text(p.dc, a.Lines[i], 6.0F, a.Y0 - 0.3F + 0.3F * static_cast<float>(i), 0, 10, kArialBlack);
}

// Magenta marks the path angle from the bottom of the plot up to 0. Green marks the angles for
// minus and plus 75, drawn up to minus 75 and plus 75.
void DrawLevelRun(const Page& p, const LevelRunResult& r, int level) {
    if (level < 1)
        return;
    DataLine(p, r.LevelRunPathAngle, p.s.PlotYMin, r.LevelRunPathAngle, 0, kMagenta);
    DataLine(p, r.LevelRunAngleM75, p.s.PlotYMin, r.LevelRunAngleM75, -75, kGreen);
    DataLine(p, r.LevelRunAngleP75, p.s.PlotYMin, r.LevelRunAngleP75, 75, kGreen);
    if (level < 2)
        return;
    // Texts are stacked 0.3 in apart from 1.3 in down, at 7.7 in across.
    const auto lines = LevelRunAnnotationTexts(r);
    for (std::size_t i = 0; i < lines.size(); ++i)
        Text(p.dc, lines[i], 7.7F, 1.3F + 0.3F * static_cast<float>(i), 0, 10, kArialBlack);
}

// Texts anchored at 5.5 in, the page's middle: title, quantity, file name in small Arial, and the
// X unit at the bottom. The Y unit is turned 90 degrees at the left edge.
void DrawTitles(DeviceContext& dc, const shell::ModelVariables& m, const PlotRun& run, std::uint8_t xUnit,
                bool useSI) {
    Text(dc, PlotTitle(m.PlotSettings, run.FlightType), 5.5F, 0.25F, 4, 12, kArialBlack);
    // A quantity outside the list (from a file) has no captions.
    if (const std::string q = QuantityCaption(run.YAxisVar, PlotYAxisItem(run.YAxisVar)); !q.empty())
        Text(dc, q, 5.5F, 0.5F, 4, 10, kArialBlack);
    Text(dc, m.OutFile, 5.5F, 0.82F, 4, 8, kArial);
    Text(dc, XUnitCaption(xUnit, useSI), 5.5F, 7.9F, 4, 10, kArialBlack);
    if (const std::string y = YUnitCaption(run.YAxisVar); !y.empty())
        Text(dc, y, 0.25F, 4.0F, 4, 10, kArialBlack, 90.0F);
}

// The error_code form makes a path that cannot be examined count as missing instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Ends the page however the redraw leaves.
struct PageEnd {
    DeviceContext& dc;
    // Runs on a normal return and on an exception alike, so every page begun is ended.
    ~PageEnd() { EndPlot(dc); }
};

PlotOutcome Draw(DeviceContext& dc, PlotView& view, const std::string* traceFile) {
    shell::ModelVariables& m = shell::Model();
    PlotSettings& s = m.PlotSettings;
    const bool addTrace = traceFile != nullptr;
    // Set first, since the read options carry both directions.
    SetDirections(s);
    // The run comes from the record kept for the file, not from how the model is set up now.
    const PlotRun run = shell::ShownPlotRun(m);
    const std::uint8_t type = run.FlightType;
    const XKind xKind = XKindOf(run.XAxisVar);
    const std::uint8_t xUnit = XAxisUnit(run.XAxisVar, run.PlotXUnit);
    // Either file missing gives an empty outcome with nothing drawn; PlotData still ends the page.
    if (!FileExists(m.OutFile) || (addTrace && !FileExists(*traceFile)))
        return {};
    PlotTrace trace;
    // The origin shift is a distance along the runway: no other X variable is moved by it.
    const bool alongRunway = run.XAxisVar == common::x_variable::kDistanceAlongCentreLine;
    // An X variable of unknown kind is also shifted, as if it were a distance along the runway.
    const float shift = alongRunway || xKind == XKind::Unknown ? m.OriginShift : 0.0F;
    const PlotReadOptions options{type, shift, s.PlotXDir, s.PlotYDir};
    // The main file goes through view.curve's cache; a trace file is read afresh on each call.
    const PlotReadStatus status =
        addTrace ? ReadPlotFile(*traceFile, options, trace) : view.curve.Read(m.OutFile, options, trace);
    // A missing file is silent; an input error shows one message. Both leave the page undrawn.
    if (status == PlotReadStatus::NoFile)
        return {};
    if (status == PlotReadStatus::InputError) {
        plat::MsgBox(kFileInputError);
        return {};
    }
    // The filter works on trace.Y before any scaling; a message it returns is shown and drawing
    // goes on.
    if (s.UseCDIFilter == 1) {
        const std::string message = FilterCDI(trace.Y, kFort10Name, m.AircraftSpeed);
        if (!message.empty())
            plat::MsgBox(message);
    }
    ScaleMagnitudes(trace, run.YAxisVar);
    // The ranges are set from the trace and the settings, then turned into view.scales.
    SetAxisRanges(s, type, run.YAxisVar, trace, xKind);
    UpdateScales(s, view.scales);

    const bool useSI = PlotUseSI();
    const double xFactor = XLabelFactor(xUnit, useSI);
    const Page page{dc, s, view.scales};
    // A second trace is drawn over the grid already on the picture.
    if (!addTrace)
        DrawAxes(dc, s, xFactor);
    DataLines curve(page);
    for (std::size_t i = 0; i < trace.Count(); ++i) {
        // Each point is joined to the one before it; point 0 is joined to itself. Points 0, 1, 2
        // give segments 0-0, 1-0 and 2-1, so a one-point trace still adds a segment.
        const std::size_t j = i == 0 ? 0 : i - 1;
        curve.Add(trace.X[i], trace.Y[i], trace.X[j], trace.Y[j]);
    }
    // The main curve is blue and an added trace red.
    curve.Draw(addTrace ? kRed : kBlue);
    PlotOutcome outcome;
    // An approach is analysed along its distance, a level run across its elevation angle.
    if (!addTrace && IsCDIQuantity(run.YAxisVar) && s.ShowAnalysis == 1) {
        // An approach whose X kind is unknown is analysed too, and so is a level run unless X is a
        // length. An added trace is never analysed, so its outcome stays empty.
        if (type == common::flight::kApproach && xKind != XKind::Angle) {
            // Copied before every analysis too, so that a model edited while the window stays open
            // is analysed as it is now.
            CopyPathGeometry();
            // The labels and the annotation are both taken from m.ILSData after Approach has been
            // given it.
            const RefCurve& ref = view.analysis.Approach(trace.X, trace.Y, s.UseOldZ3Calc, m.ILSData);
            outcome.results = ApproachResultsLabels(m.ILSData, s.UseOldZ3Calc);
            DrawApproach(page, m.ILSData, ref, view.annotationLevel, xFactor);
        } else if (type == common::flight::kLevel && xKind != XKind::Length) {
            const LevelRunResult& level = view.analysis.LevelRun(trace.X, trace.Y);
            outcome.levelRun = LevelRunResultsLabels(level);
            DrawLevelRun(page, level, view.annotationLevel);
        }
    }
    // Titles are drawn last, over the curve.
    DrawTitles(dc, m, run, xUnit, useSI);
    return outcome;
}

} // namespace

PlotOutcome PlotData(DeviceContext& dc, PlotView& view, const std::string* traceFile) {
    // Built outside the try, so EndPlot runs only after the error message has been shown.
    const PageEnd end{dc};
    try {
        return Draw(dc, view, traceFile);
    } catch (const std::exception&) {
        plat::MsgBox(kErrorInOutput, plat::vbCritical, "error");
        return {};
    }
}

// Overwrites the five path and theodolite fields of ILSData with the model's current values on
// each call.
void CopyPathGeometry() {
    shell::ModelVariables& m = shell::Model();
    m.ILSData.PathAngle = m.PathAngle;
    m.ILSData.PathWidth = m.PathWidth;
    m.ILSData.ThX = m.ThX;
    m.ILSData.ThZ = m.ThZ;
    m.ILSData.ThY = m.ThY;
}

// A Y tic label ends at 0.95 in, right-aligned; one too wide for the page left of there is written
// smaller (down to size 4), so that no digit falls off the page's left edge.
int YLabelSize(DeviceContext& dc, const std::string& text) {
    // 900 units for 0.9 in, so a page unit is a thousandth of an inch.
    constexpr int kRoom = 900; // page units, from 0.05 in to 0.95 in
    int size = 8;
    // Sizes 8 down to 5 are measured, and the first that fits is used. Size 4 is never measured
    // and is returned whenever 5 is still too wide.
    for (; size > 4; --size) {
        SetFontSize(dc, size, kArial);
        plat::SIZE extent{};
        dc.GetTextExtentPoint32(text, extent);
        if (extent.cx <= kRoom)
            break;
    }
    return size;
}

void DrawAxes(DeviceContext& dc, const PlotSettings& s, double xLabelFactor) {
    // The loops index xLabels and yLabels in step with xLines and yLines, so LayoutAxes must give
    // one label per line.
    const AxesLayout a = LayoutAxes(s, xLabelFactor);
    for (std::size_t i = 0; i < a.xLines.size(); ++i) {
        const float x = a.xLines[i].at;
        // The grid line crosses the plot area; the second stroke runs from the area's top to 7.58
        // in.
        DrawLine(dc, x, kAreaTop, x, kAreaBottom, kGrey, plat::PS_DOT, 1);
        DrawLine(dc, x, kAreaTop, x, 7.58F, kGrey, plat::PS_DOT, 1);
        Text(dc, a.xLabels[i].text, a.xLabels[i].x, a.xLabels[i].y, 0, 8, kArial);
    }
    for (std::size_t j = 0; j < a.yLines.size(); ++j) {
        const float y = a.yLines[j].at;
        // The zero line is solid and two units wide; every other Y grid line is dotted and one
        // unit wide.
        const int style = a.yLines[j].zero ? plat::PS_SOLID : plat::PS_DOT;
        const int width = a.yLines[j].zero ? 2 : 1;
        DrawLine(dc, kAreaLeft, y, kAreaRight, y, kGrey, style, width);
        // The tic stops at 0.92 in, short of where the right-aligned labels end at 0.95 in.
        DrawLine(dc, kAreaLeft, y, 0.92F, y, kGrey, style, width);
        Text(dc, a.yLabels[j].text, a.yLabels[j].x, a.yLabels[j].y, 7, YLabelSize(dc, a.yLabels[j].text),
             kArial);
    }
    // The frame is drawn after the grid, so its black edges lie on top.
    DrawLine(dc, kAreaLeft, kAreaTop, kAreaLeft, kAreaBottom, kBlack, plat::PS_SOLID, 1);
    DrawLine(dc, kAreaLeft, kAreaBottom, kAreaRight, kAreaBottom, kBlack, plat::PS_SOLID, 1);
    DrawLine(dc, kAreaRight, kAreaBottom, kAreaRight, kAreaTop, kBlack, plat::PS_SOLID, 1);
    DrawLine(dc, kAreaRight, kAreaTop, kAreaLeft, kAreaTop, kBlack, plat::PS_SOLID, 1);
}
