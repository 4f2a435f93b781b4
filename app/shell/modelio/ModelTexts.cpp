/*
 * Moves the model between its numbers and the main window's text boxes and ground grid, and
 * switches the shown lengths between feet and metres. CollectParameters reads the texts into
 * ModelVariables, scaling length boxes by the feet-per-metre factor when the SI check is on, so
 * the model always holds feet; ShowParameters goes the other way through ShowArrayTexts and
 * ShowFlightTexts and then converts the shown texts when the window is in metres.
 * FlightLengthBoxes is used in both directions to decide which flight boxes hold lengths and which
 * hold angles. The converters in the anonymous namespace differ in precision and rounding for each
 * kind of box.
 */
#include "shell/modelio/ModelTexts.h"

#include "common/Constants.h"
#include "common/ModelCodes.h"
#include "editors/logic/FeedRules.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

using namespace common;
using namespace editors;

namespace shell {

namespace {

// The display factor in double precision (3.2809998989...).
constexpr double kFactor = double{kFeetPerMetreSingle};

// Antenna column texts: at least one and at most three decimals.
std::string Pattern(float v) {
    return plat::Format(v, "####0.0##");
}

std::string Tenths(float v) {
    return plat::Format(v, "###0.0");
}

// The shortest text that gives the single-precision value back.
std::string Shortest(float v) {
    return plat::GeneralText(v);
}

// A cell of blanks only counts as empty.
bool Filled(const std::string& s) {
    return !plat::Trim(s).empty();
}

// A shown length in double precision, rounded to `decimals` when it is 0 or more.
void ConvertDouble(std::string& text, bool toMetres, int metresDecimals, int feetDecimals) {
    // Text that is not a number, such as an empty box, is left as it stands.
    if (!plat::IsNumeric(text))
        return;
    const double v = plat::CDbl(text);
    // Feet to metres divides by the factor and metres to feet multiplies by it, each rounded
    // half-even to the decimals given for that direction.
    const double converted = toMetres ? plat::RoundHalfEven(v / kFactor, metresDecimals)
                                      : plat::RoundHalfEven(v * kFactor, feetDecimals);
    text = plat::GeneralText(converted);
}

// A shown flight length: read and stored in single precision, rounded to 6 decimals both ways.
void ConvertSingle(std::string& text, bool toMetres) {
    if (!plat::IsNumeric(text))
        return;
    // The value is first narrowed to single, so the conversion starts from what the model's
    // single-precision field would hold.
    const double v = double{ToSingle(plat::CDbl(text))};
    const double converted = plat::RoundHalfEven(toMetres ? v / kFactor : v * kFactor, 6);
    text = Shortest(ToSingle(converted));
}

// A grid cell: read in double precision, stored in single; not rounded to metres, to 3 decimals
// back to feet.
std::string ConvertCell(const std::string& text, bool toMetres) {
    if (!plat::IsNumeric(text))
        return text;
    const double v = plat::CDbl(text);
    // Only the return to feet is rounded, to the three decimals the grid's own cells carry, so a
    // feet-metres-feet round trip gives back the three-decimal text.
    const double converted = toMetres ? v / kFactor : plat::RoundHalfEven(v * kFactor, 3);
    return Shortest(ToSingle(converted));
}

} // namespace

void CollectParameters(const MainWindowTexts& t, plat::GridModel& grid, ModelVariables& m) {
    const double f = t.mnuUseSI ? kFactor : 1.0;
    const auto single = [](const std::string& s) { return ToSingle(TextNumber(s)); };
    const auto length = [f](const std::string& s) { return ToSingle(TextNumber(s) * f); };
    const AntennaPanelTexts& a = t.antenna;

    // When none of the three menu items is checked, FieldModel keeps the value it had.
    if (t.mnuRay)
        m.FieldModel = field_model::kRayOptics;
    else if (t.mnuGTD)
        m.FieldModel = field_model::kGtd;
    else if (t.mnuPO)
        m.FieldModel = field_model::kPhysicalOptics;

    m.ArrayARatio = single(a.ArrayARatio);
    m.ArrayCLRModDepth = single(a.ArrayCLRModDepth);
    m.ArrayFreq = single(a.ArrayFreq);
    m.ArrayModDepth = single(a.ArrayModDepth);
    m.PathAngle = single(t.path.ThPathAngle);
    m.PathWidth = single(t.path.ThPathWidth);
    m.CSBSBOPhase = single(a.CSBSBOPhase);
    m.SBOPowerAdj = single(a.SBOPowerAdj);
    m.CLRPowerAdj = single(a.CLRPowerAdjust);
    // A negative index (no item selected) leaves AntOrient as loaded.
    if (a.AntOrientListIndex >= 0)
        m.AntOrient = static_cast<std::uint8_t>(a.AntOrientListIndex);

    // Option 0 gives one antenna, 1 gives two, any other value gives three.
    m.NumAnts = t.numAntsOption == 0 ? 1 : t.numAntsOption == 1 ? 2 : 3;
    // The reference antenna is read from the middle column (index 1) with three antennas and from
    // the last column (index 2) otherwise; with one antenna that column holds the copy
    // ShowArrayTexts mirrors into it.
    const std::size_t b = m.NumAnts == 3 ? 1 : 2;
    m.RefAntX = length(a.AntX[b]);
    m.RefAntY = length(a.AntY[b]);

    m.ThX = length(t.path.ThX);
    m.ThY = length(t.path.ThY);
    m.ThZ = length(t.path.ThZ);

    // All three records are written whatever NumAnts is, so the idle columns' texts reach the
    // model too.
    for (std::size_t i = 0; i < 3; ++i) {
        AntennaRec& r = m.Ant(static_cast<int>(i) + 1);
        r.X = length(a.AntX[i]);
        r.Y = length(a.AntY[i]);
        r.Z = length(a.AntZ[i]);
        r.Rot = single(a.AntRot[i]);
        r.CLRMag = single(a.AntCLRMag[i]);
        r.CLRPhase = single(a.AntCLRPhase[i]);
        r.CSBMag = single(a.AntCSBMag[i]);
        r.CSBPhase = single(a.AntCSBPhase[i]);
        r.SBOMag = single(a.AntSBOMag[i]);
        r.SBOPhase = single(a.AntSBOPhase[i]);
        r.Atten = single(a.AntAtten[i]);
        r.PhaseAdj = single(a.AntPhaseAdj[i]);
    }

    // A type the list does not hold (none selected) stays as it was loaded.
    if (!t.flightListText.empty())
        m.FlightType = static_cast<std::uint8_t>(plat::Val(t.flightListText.substr(0, 1)));
    // Only the boxes that hold lengths for the type are shown in metres; the others hold angles
    // (or, for types the display does not convert, feet) and are taken as they stand.
    const FlightPanelTexts& fl = t.flight;
    // The type just taken from the list decides the length boxes, e.g. a constant radius cut
    // scales only X, leaving Y and Z as angles.
    const std::array<bool, 3> lengths = FlightLengthBoxes(m.FlightType);
    const auto point = [&](std::size_t i) {
        return Vector3{lengths[0] ? length(fl.FltX[i]) : single(fl.FltX[i]),
                       lengths[1] ? length(fl.FltY[i]) : single(fl.FltY[i]),
                       lengths[2] ? length(fl.FltZ[i]) : single(fl.FltZ[i])};
    };
    m.FltPoint1 = point(0);
    m.FltPoint2 = point(1);
    m.FltNumPoints = single(fl.FltNumPoints);

    // In 3D ground mode the grid is left alone and NumGroundPts keeps its value.
    if (t.mnuUse3D)
        return;
    grid.SetRedraw(false);
    m.NumGroundPts = 0;
    // Each row with a Y gets X "0.000": the two-dimensional profile keeps every point at X 0.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (Filled(grid.TextMatrix(r, 2)))
            grid.SetTextMatrix(r, 1, "0.000");
    }
    // Each row anywhere in the grid that holds a Y, a Z and the mark counts, including rows after
    // an incomplete one.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (Filled(grid.TextMatrix(r, 2)) && Filled(grid.TextMatrix(r, 3)) &&
            plat::Trim(grid.TextMatrix(r, 4)) == "X")
            ++m.NumGroundPts;
    }
    grid.SetRedraw(true);
}

// Codes at or beyond kCount give nullopt, and ShowParameters then leaves the menu checks
// unchanged.
std::optional<std::array<bool, 3>> FieldModelChecksFor(std::uint8_t fieldModel) {
    if (fieldModel >= field_model::kCount)
        return std::nullopt;
    return std::array<bool, 3>{fieldModel == field_model::kRayOptics, fieldModel == field_model::kGtd,
                               fieldModel == field_model::kPhysicalOptics};
}

// Counts 1 to 3 map to options 0 to 2; any other count gives -1, which ShowParameters skips.
int NumAntsOptionFor(std::uint8_t numAnts) {
    return numAnts >= 1 && numAnts <= 3 ? numAnts - 1 : -1;
}

void ShowArrayTexts(const ModelVariables& m, MainWindowTexts& t) {
    AntennaPanelTexts& a = t.antenna;
    a.ArrayARatio = Shortest(m.ArrayARatio);
    a.ArrayCLRModDepth = Shortest(m.ArrayCLRModDepth);
    a.ArrayFreq = Shortest(m.ArrayFreq);
    a.ArrayModDepth = Shortest(m.ArrayModDepth);
    t.path.ThPathAngle = Shortest(m.PathAngle);
    t.path.ThPathWidth = Shortest(m.PathWidth);
    t.path.ThX = Shortest(m.ThX);
    t.path.ThY = Shortest(m.ThY);
    t.path.ThZ = Shortest(m.ThZ);
    a.AntOrientListIndex = m.AntOrient;

    // With two antennas the second record goes to the last column, e.g. j 0 -> column 0 and j 1 ->
    // column 2; `j < 3` keeps a count above 3 inside the three records.
    for (int j = 0; j < m.NumAnts && j < 3; ++j) {
        const auto b = static_cast<std::size_t>(m.NumAnts == 2 && j == 1 ? 2 : j);
        const AntennaRec& r = m.Ant(static_cast<int>(b) + 1);
        a.AntX[b] = Pattern(r.X);
        a.AntY[b] = Pattern(r.Y);
        a.AntZ[b] = Pattern(r.Z);
        a.AntRot[b] = Pattern(r.Rot);
        a.AntCLRMag[b] = Pattern(r.CLRMag);
        a.AntCLRPhase[b] = Pattern(r.CLRPhase);
        a.AntCSBMag[b] = Pattern(r.CSBMag);
        a.AntCSBPhase[b] = Pattern(r.CSBPhase);
        a.AntSBOMag[b] = Pattern(r.SBOMag);
        a.AntSBOPhase[b] = Pattern(r.SBOPhase);
    }
    // The idle columns hold copies of the columns in use, as leaving those boxes makes them: the
    // collector takes the reference antenna of one antenna from column 2.
    if (m.NumAnts == 1 || m.NumAnts == 2) {
        for (ColumnTexts* boxes : {&a.AntY, &a.AntZ, &a.AntCLRMag, &a.AntCLRPhase, &a.AntCSBMag,
                                   &a.AntCSBPhase, &a.AntSBOMag, &a.AntSBOPhase})
            MirrorHiddenColumns(*boxes, m.NumAnts);
    }
    // Attenuation and phase adjustment are shown for all three records, whatever the count, with
    // one decimal.
    for (std::size_t i = 0; i < 3; ++i) {
        const AntennaRec& r = m.Ant(static_cast<int>(i) + 1);
        a.AntAtten[i] = Tenths(r.Atten);
        a.AntPhaseAdj[i] = Tenths(r.PhaseAdj);
    }
    a.SBOPowerAdj = Tenths(m.SBOPowerAdj);
    a.CLRPowerAdjust = Tenths(m.CLRPowerAdj);
    a.CSBSBOPhase = Tenths(m.CSBSBOPhase);
}

// Any code above the orbit is shown as an orbit.
std::uint8_t ShownFlightType(std::uint8_t flightType) {
    return flightType > flight::kOrbit ? flight::kOrbit : flightType;
}

int FlightListIndexFor(std::uint8_t shownFlightType) {
    // The list holds the first four cuts and then the orbit.
    if (shownFlightType == flight::kOrbit)
        return 4;
    // Codes from kConstantRadius to kLevel map to list indexes counting up from 0; any other code
    // gives -1.
    if (shownFlightType >= flight::kConstantRadius && shownFlightType <= flight::kLevel)
        return shownFlightType - flight::kConstantRadius;
    return -1;
}

// These texts are in the model's feet; ShowParameters converts them afterwards when the window
// shows metres.
void ShowFlightTexts(const ModelVariables& m, MainWindowTexts& t) {
    FlightPanelTexts& f = t.flight;
    f.FltNumPoints = Shortest(m.FltNumPoints);
    f.FltX = {Shortest(m.FltPoint1.X), Shortest(m.FltPoint2.X)};
    f.FltY = {Shortest(m.FltPoint1.Y), Shortest(m.FltPoint2.Y)};
    f.FltZ = {Shortest(m.FltPoint1.Z), Shortest(m.FltPoint2.Z)};
}

OutputSelection SaveOutputSelection(const ModelVariables& m) {
    return {m.PlotOn, m.XAxisVar, m.YAxisVar};
}

void RestoreOutputSelection(const OutputSelection& s, ModelVariables& m) {
    m.PlotOn = s.PlotOn;
    m.XAxisVar = s.XAxisVar;
    m.YAxisVar = s.YAxisVar;
}

// Which of the X, Y and Z flight boxes hold lengths for a type; a type not listed has none, so
// nothing in it is converted.
std::array<bool, 3> FlightLengthBoxes(std::uint8_t plotFlightType) {
    switch (plotFlightType) {
    case flight::kConstantRadius:
        return {true, false, false};
    case flight::kLinearCut:
    case flight::kLevel:
        return {true, true, true};
    case flight::kApproach:
        return {true, true, false};
    case flight::kOrbit:
        return {true, false, true};
    default:
        return {false, false, false};
    }
}

// Antenna places use 6 decimals to metres and 5 to feet, the theodolite 2 each way, flight lengths
// 6, and in the grid only the filled Y and Z cells change; column 1 holds the profile's X of 0.
void ConvertDisplay(bool toMetres, std::uint8_t plotFlightType, MainWindowTexts& t, plat::GridModel& grid) {
    AntennaPanelTexts& a = t.antenna;
    for (std::size_t i = 0; i < 3; ++i) {
        ConvertDouble(a.AntX[i], toMetres, 6, 5);
        ConvertDouble(a.AntY[i], toMetres, 6, 5);
        ConvertDouble(a.AntZ[i], toMetres, 6, 5);
    }

    const std::array<bool, 3> boxes = FlightLengthBoxes(plotFlightType);
    FlightPanelTexts& f = t.flight;
    for (std::size_t i = 0; i < 2; ++i) {
        if (boxes[0])
            ConvertSingle(f.FltX[i], toMetres);
        if (boxes[1])
            ConvertSingle(f.FltY[i], toMetres);
        if (boxes[2])
            ConvertSingle(f.FltZ[i], toMetres);
    }

    ConvertDouble(t.path.ThX, toMetres, 2, 2);
    ConvertDouble(t.path.ThY, toMetres, 2, 2);
    ConvertDouble(t.path.ThZ, toMetres, 2, 2);

    for (int r = 1; r < grid.Rows(); ++r) {
        for (int col = 2; col <= 3; ++col) {
            const std::string cell = grid.TextMatrix(r, col);
            if (Filled(cell))
                grid.SetTextMatrix(r, col, ConvertCell(cell, toMetres));
        }
    }
}

// The unit text, the four frame captions with that unit, and 1 for metres or 0 for feet.
UnitCaptions UnitCaptionsFor(bool metres) {
    const std::string unit = metres ? "m" : "ft";
    const std::string suffix = " (" + unit + ")";
    return {unit,
            {"Ground Plane" + suffix, "Flight Profile" + suffix, "Theodolite" + suffix,
             "Antenna Parameters" + suffix},
            static_cast<std::uint8_t>(metres ? 1 : 0)};
}

// The array texts are shown before the flight list is selected, and the flight texts after it,
// since selecting the list item rewrites the flight state.
void ShowParameters(ModelVariables& m, ModelWindow& w) {
    if (const auto checks = FieldModelChecksFor(m.FieldModel))
        w.SetFieldModelChecks(*checks);
    if (const int option = NumAntsOptionFor(m.NumAnts); option >= 0)
        w.SelectNumAnts(option);
    MainWindowTexts t = w.Texts();
    ShowArrayTexts(m, t);
    w.ShowTexts(t);

    // Choosing the list item loads that kind's output selection; the model's own is kept.
    const std::uint8_t type = ShownFlightType(m.FlightType);
    // FlightType is set to the shown type before the output selection is saved so both refer to
    // the same type.
    m.FlightType = type;
    const OutputSelection output = SaveOutputSelection(m);
    w.SelectFlight(FlightListIndexFor(type));
    // Selecting the item may have changed FlightType, so it is set again before PlotFlightType and
    // the saved output selection are put back.
    m.FlightType = type;
    m.PlotFlightType = type;
    RestoreOutputSelection(output, m);
    w.UpdateConverterCaptions(type);

    // The texts are read again, so the flight boxes are written over what the selection left in
    // the window.
    t = w.Texts();
    ShowFlightTexts(m, t);
    w.ShowTexts(t);
    // The shown texts are in feet until this converts them.
    if (t.mnuUseSI)
        ConvertDisplay(m, w);
}

// Reads the window's texts, converts them in one pass using PlotFlightType to choose the flight
// length boxes, and shows them again.
void ConvertDisplay(const ModelVariables& m, ModelWindow& w) {
    MainWindowTexts t = w.Texts();
    ConvertDisplay(t.mnuUseSI, m.PlotFlightType, t, w.Grid());
    w.ShowTexts(t);
}

} // namespace shell
