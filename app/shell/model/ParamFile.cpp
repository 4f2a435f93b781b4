/*
 * Writes the model as a text parameter file of six cards, each opened by a 'SECTION' line, with CR
 * LF line ends. ComposeLines turns the model and the window's grid and switches into lines.
 * WriteParamFile runs the overwrite question and then derives the origin shift and the ground file
 * name. It stages the parameter file, and a one-point ground file when that file is missing, then
 * puts both in place together. SaveParamFileFromMenu adds the save dialog and the plot-file name.
 * The path helpers split names at '/' only.
 */
#include "shell/model/ParamFile.h"

#include "common/Constants.h"
#include "common/ModelCodes.h"
#include "platform/text/AtomicFile.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

using namespace common;

namespace shell {

namespace {

constexpr char kTab = '\t';
// The one-point 3D ground file: one node per cut, one cut, the node at 0, 0, 0.
const std::vector<std::string> kDefaultGroundLines = {"  1           1", " 0.000    0.000    0.000"};

// N3 and N3w ("#####0.000" writes the same text).
std::string N3(float v) {
    return plat::Format(v, "####0.000");
}

std::string F1(float v) {
    return plat::Format(v, "###0.0");
}

std::string I(int v) {
    return std::to_string(v);
}

// s right-justified in w characters. A number that fills the field is written whole after one
// blank, so that it never runs into the number before it.
std::string RJ(std::size_t w, const std::string& s) {
    // For w = 10, "12.500" gets four leading blanks, and the ten-character "123456.000" becomes "
    // 123456.000".
    if (s.size() < w)
        return std::string(w - s.size(), ' ') + s;
    return " " + s;
}

// s left-justified in w characters; a number that fills the field is written whole and followed by
// one blank.
std::string LJ(std::size_t w, const std::string& s) {
    if (s.size() < w)
        return s + std::string(w - s.size(), ' ');
    return s + " ";
}

std::string CardHeader(int card) {
    return "'SECTION'" + std::string(1, kTab) + I(card) + " 0 0";
}

std::string Tabs(int n) {
    return std::string(static_cast<std::size_t>(n), kTab);
}

// The lines of the file in order, without line ends. Throws when a grid cell is not a number or the
// antenna count goes beyond the records.
std::vector<std::string> ComposeLines(const ModelVariables& m, const ParamFileView& view) {
    const float f = view.useSI ? kFeetPerMetreSingle : 1.0F;
    const float shift = m.OriginShift;
    std::vector<std::string> lines;

    // The title names the file without folder or extension, trimmed; the last field is 1 when the
    // grid is in SI units, else 0.
    lines.push_back("'*' '" + plat::Trim(GetHeader(m.InFile)) + " INPUT A' " + (view.useSI ? "1" : "0"));

    // Both a 3D ground model and a grid with no complete row give zero rows. Card 1 then still
    // declares one point and writes a single zero point.
    const int rows = view.use3D ? 0 : CountGroundRows(view.grid);
    lines.push_back(CardHeader(1));
    lines.push_back(Tabs(2) + I(rows == 0 ? 1 : rows) + kTab + I(m.FieldModel) + kTab + I(m.TraceLevel) +
                    kTab + "(" + kTab + N3(m.PermittivityRe) + "," + kTab + N3(m.PermittivityIm) + ")" +
                    kTab + N3(m.Conductivity));
    if (rows == 0) {
        lines.push_back(Tabs(2) + " 0.000" + kTab + "0.000" + kTab + "0.000");
    } else {
        for (int r = 1; r <= rows; ++r) {
            const float y = plat::CSng(view.grid.TextMatrix(r, 2));
            const float z = plat::CSng(view.grid.TextMatrix(r, 3));
            // Grid Y is scaled to feet and moved by the origin shift: with RefAntY 100 the shift
            // is -100, so y 50 becomes 150.
            const float yFile = y * f - shift;
            const float zFile = z * f;
            lines.push_back(Tabs(2) + " 0.000" + std::string(10, ' ') + LJ(15, N3(yFile)) + N3(zFile));
        }
    }

    lines.push_back(CardHeader(2));
    // The theodolite setback is negated, then shifted: ThY 200 with shift -100 gives -100.
    const float thY = -m.ThY - shift;
    lines.push_back(Tabs(3) + N3(m.ThX) + kTab + N3(thY) + kTab + N3(m.ThZ) + kTab + N3(m.PathAngle) + kTab +
                    N3(m.PathWidth) + kTab + N3(shift));

    lines.push_back(CardHeader(3));
    lines.push_back(Tabs(2) + I(m.NumAnts) + kTab + N3(m.ArrayFreq) + kTab + N3(m.ArrayModDepth) + kTab +
                    N3(m.ArrayARatio) + kTab + N3(m.ArrayCLRModDepth) + kTab + I(m.AntOrient));
    // Ant() throws std::out_of_range when NumAnts is above 3; WriteParamFile turns that throw into
    // a Failed status.
    for (int i = 1; i <= m.NumAnts; ++i) {
        const AntennaRec& R = m.Ant(AntennaOfFileLine(i, m.NumAnts));
        const float y = -R.Y - shift;
        lines.push_back(Tabs(2) + I(i) + kTab + N3(R.X) + kTab + N3(y) + kTab + N3(R.Z) + kTab + N3(R.Alpha) +
                        kTab + N3(R.Phi1) + kTab + N3(R.Phi2) + kTab + N3(R.Phi3));
        lines.push_back(Tabs(2) + N3(R.SBOMag) + kTab + N3(R.SBOPhase) + kTab + N3(R.CSBMag) + kTab +
                        N3(R.CSBPhase) + kTab + N3(R.CLRMag) + kTab + N3(R.CLRPhase));
    }

    // Constant radius cuts and orbits give angles, not setbacks, in the Y places.
    const bool shiftFlight = m.FlightType != flight::kConstantRadius && m.FlightType != flight::kOrbit;
    const float y1 = shiftFlight ? m.FltPoint1.Y - shift : m.FltPoint1.Y;
    const float y2 = shiftFlight ? m.FltPoint2.Y - shift : m.FltPoint2.Y;
    // A constant radius cut sweeps the elevation (the Y places) at one azimuth (the Z places).
    const float z2 = m.FlightType == flight::kConstantRadius ? m.FltPoint1.Z : m.FltPoint2.Z;
    lines.push_back(CardHeader(4));
    lines.push_back(Tabs(2) + I(m.FlightType) + kTab + plat::GeneralText(m.FltNumPoints) + kTab +
                    I(m.FltAngFlag) + Tabs(2) + RJ(10, N3(m.FltPoint1.X)) + RJ(10, N3(y1)) +
                    RJ(10, N3(m.FltPoint1.Z)));
    lines.push_back(RJ(58, N3(m.FltPoint2.X)) + RJ(10, N3(y2)) + RJ(10, N3(z2)));

    lines.push_back(CardHeader(5));
    std::string card5 = Tabs(2) + I(m.PlotOn) + kTab + I(m.XAxisVar) + kTab + I(m.YAxisVar) + " " + kTab +
                        N3(m.OutParam1) + kTab + N3(m.OutParam2) + kTab + N3(m.OutParam3) + kTab +
                        N3(m.OutParam4) + "  ";
    // The twelve ignore flags follow the four output values, each flag followed by one blank.
    for (int j = 1; j <= 12; ++j)
        card5 += I(m.RayIgnore(j)) + " ";
    lines.push_back(card5);

    lines.push_back(CardHeader(6));
    const std::string sep = "   ";
    // Card 6 writes the attenuation and phase of all three records, whatever NumAnts is.
    lines.push_back(Tabs(2) + F1(m.Ant(1).Atten) + sep + F1(m.Ant(1).PhaseAdj) + sep + F1(m.Ant(2).Atten) +
                    sep + F1(m.Ant(2).PhaseAdj) + sep + F1(m.Ant(3).Atten) + sep + F1(m.Ant(3).PhaseAdj));
    lines.push_back(Tabs(2) + F1(m.SBOPowerAdj) + sep + F1(m.CLRPowerAdj) + sep + F1(m.CSBSBOPhase));
    lines.push_back("'...' 0 0 0");
    return lines;
}

// The lines with CR LF ends.
std::string Text(const std::vector<std::string>& lines) {
    // Every line, the last included, ends in CR LF.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // An empty path, or one the filesystem cannot check, counts as absent.
    return !path.empty() && std::filesystem::exists(path, ec);
}

void Show(const std::function<void(const std::string&)>& label, const std::string& text) {
    if (label)
        label(text);
}

WriteStatus Failed(const ParamFileUi& ui, const std::string& path, const std::string& reason) {
    if (ui.writeFailed)
        ui.writeFailed(path, reason);
    return WriteStatus::Failed;
}

} // namespace

WriteStatus WriteParamFile(ModelVariables& m, const ParamFileView& view, const ParamFileUi& ui) {
    // The unnamed "temp.inp" and names of files not yet present are written without asking.
    if (FileExists(m.InFile) && m.InFile != "temp.inp") {
        switch (ui.askOverwrite(kOverwriteQuestion)) {
        case OverwriteAnswer::Yes:
            break;
        case OverwriteAnswer::Cancel:
            return WriteStatus::Cancelled;
        case OverwriteAnswer::No: {
            // Answering No asks for another name; a cancelled dialog or an empty name writes
            // nothing.
            const std::optional<std::string> name = ui.saveDialog("", kNewParamFileFilter);
            if (!name)
                return WriteStatus::Declined;
            m.InFile = *name;
            if (m.InFile.empty())
                return WriteStatus::Declined;
            Show(ui.showInFile, m.InFile);
            break;
        }
        }
    }
    if (m.InFile.empty())
        return Failed(ui, m.InFile, "No file name was given.");

    // Both values are set on the model before composing, so every shifted Y in the file uses this
    // shift, and they stay set even if the write fails.
    m.OriginShift = -m.RefAntY;
    m.TraceLevel = 0;
    std::vector<std::string> lines;
    try {
        lines = ComposeLines(m, view);
    } catch (const std::exception& e) {
        return Failed(ui, m.InFile, e.what());
    }
    // A name of blanks only names no file: it is treated as empty.
    const std::string ground = plat::Trim(m.File3D);
    if (!ground.empty())
        lines.push_back(ground);
    // With File3D blank and InFile "C:/m/run.inp", the ground name becomes "C:/m/run.3D". That
    // derived name is not appended to the parameter file.
    const std::string file3D = ground.empty() ? StripExtension(m.InFile) + ".3D" : m.File3D;
    // A ground file already present is never rewritten.
    const bool createGround = !FileExists(file3D);

    // Both files are staged before either is put in place, and put in place together, the new ground
    // file first: a failed save leaves every file, and every link (saved through to its file), as it
    // was.
    plat::StagedFile parameters(m.InFile, Text(lines));
    std::optional<plat::StagedFile> groundFile;
    if (createGround)
        groundFile.emplace(file3D, Text(kDefaultGroundLines));
    if (!parameters.Staged())
        return Failed(ui, m.InFile, parameters.Staged().reason);
    std::vector<plat::StagedFile*> files;
    std::vector<std::string> names;
    // The names vector runs parallel to the files vector, so the failed and changed indices of the
    // placement name the right file.
    if (groundFile) {
        files.push_back(&*groundFile);
        names.push_back(file3D);
    }
    files.push_back(&parameters);
    names.push_back(m.InFile);
    if (const plat::PlacedFiles placed = plat::PutInPlaceTogether(files); !placed) {
        std::string reason = placed.result.reason;
        // Each file already replaced that could not be restored is named in the reason.
        for (const std::size_t changed : placed.changed)
            reason +=
                "\r\n" + names[changed] + " was written all the same: it could not be put back as it was.";
        return Failed(ui, names[placed.failed], reason);
    }

    // Only a derived ground name is stored in the model and shown; a name the model already had
    // stays as written.
    if (ground.empty()) {
        m.File3D = file3D;
        Show(ui.show3DFile, m.File3D);
    }
    return WriteStatus::Written;
}

std::optional<WriteStatus> SaveParamFileFromMenu(ModelVariables& m, const ParamFileView& view,
                                                 const ParamFileUi& ui,
                                                 const std::function<void()>& collectParameters) {
    // The dialog opens on the current name; a cancel returns nothing and touches no file.
    const std::optional<std::string> name = ui.saveDialog(m.InFile, kSaveParamFileFilter);
    if (!name)
        return std::nullopt;
    m.InFile = *name;
    Show(ui.showInFile, m.InFile);
    if (m.InFile.empty())
        return std::nullopt;
    // The controls are read into the model first, so the file holds what the window shows.
    collectParameters();
    const WriteStatus status = WriteParamFile(m, view, ui);
    // An empty name given after the overwrite question names no plot file either.
    if (!m.InFile.empty()) {
        // The plot name follows the parameter name, whatever the write status: "C:/m/run.inp"
        // gives "C:/m/run.prn".
        m.OutFile = StripExtension(m.InFile) + ".prn";
        Show(ui.showOutFile, m.OutFile);
    }
    return status;
}

std::string SaveFailedText(const std::string& path, const std::string& reason) {
    return "File Error: " + path + " cannot be written.\r\n" + reason;
}

std::string StripExtension(const std::string& path) {
    // A dot in a folder name is not an extension: for "a.b/run", dot < nameStart and the path
    // comes back unchanged.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path;
    return path.substr(0, dot);
}

std::string GetHeader(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Unlike StripExtension, this cuts at the first dot: "dir/run.v2.inp" gives "run".
    return name.substr(0, name.find('.'));
}

// A name with a folder gives that folder with its trailing '/'. A bare name gives the current
// directory, or an empty string when that cannot be read.
std::string FileFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        return path.substr(0, slash + 1);
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::string() : current.string();
}

std::uint8_t CountGroundRows(const plat::GridModel& grid) {
    std::uint8_t count = 0;
    // Counting starts at row 1 and stops at the first row missing a Y, a Z or an "X" in column 4.
    // It is capped at 255 to fit the byte.
    for (int r = 1; r < grid.Rows() && count < 255; ++r) {
        const bool complete = !plat::Trim(grid.TextMatrix(r, 2)).empty() &&
                              !plat::Trim(grid.TextMatrix(r, 3)).empty() &&
                              plat::Trim(grid.TextMatrix(r, 4)) == "X";
        if (!complete)
            break;
        ++count;
    }
    return count;
}

bool WriteDefaultGroundFile(const std::string& path) {
    // True only when the one-point file was written.
    return static_cast<bool>(plat::WriteFileAtomically(path, Text(kDefaultGroundLines)));
}

} // namespace shell
