/*
 * Reads a parameter file card by card into a copy of the current model, and turns its contents
 * into window state. Read throws ReadError naming the part it was in when the file fails;
 * ReadParamFile turns that into an error string, so a failed read changes nothing. LoadParamFile
 * applies the contents in order: the model, the unit and ground-mode checks, the base feeds, the
 * theodolite texts, the 3D ground file chosen by ResolveGroundFile with its question or notice,
 * then the ground grid filled by FillGroundGrid. Y values are stored in the file with the origin
 * shift applied, and the reader undoes it for the antennas, the theodolite, the flight points and
 * the ground grid.
 */
#include "shell/modelio/ParamFileReader.h"

#include "common/ModelCodes.h"
#include "common/modFunctions.h"
#include "platform/text/Numbers.h"
#include "platform/text/RegularFile.h"
#include "platform/text/Strings.h"
#include "platform/text/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <type_traits>

using namespace common;
using namespace editors;

namespace shell {

namespace {

constexpr char kTab[] = "\t";

// A file the reader cannot take, with the reason shown to the user.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the file item by item, naming the part it is in when the file fails.
class CardReader {
public:
    // Part sets the section named in each failure message, so it is called before each card is
    // read.
    explicit CardReader(plat::FreeReader reader) : in_(std::move(reader)) {}

    void Part(std::string part) { part_ = std::move(part); }

    double Number() {
        return Guard([&] { return in_.InputNumber(); });
    }
    // Single, Byte and Integer read a number and then narrow it; a value that does not fit fails
    // as out of range.
    float Single() {
        return Convert([&](double v) { return plat::CSng(v); });
    }
    std::uint8_t Byte() {
        return Convert([&](double v) { return plat::CByte(v); });
    }
    std::int16_t Integer() {
        return Convert([&](double v) { return plat::CInt(v); });
    }
    std::string Text() {
        return Guard([&] { return in_.InputText(); });
    }
    std::string Line() {
        return Guard([&] { return in_.LineInput(); });
    }
    bool Eof() const { return in_.Eof(); }

    // The message names the part, e.g. "The file ends early (card 3).".
    [[noreturn]] void Fail(const std::string& what) const { throw ReadError(what + " (" + part_ + ")."); }

private:
    // Each catch ends in Fail, which never returns, so no value is needed after them.
    template <typename F> std::invoke_result_t<F> Guard(F read) {
        try {
            return read();
        } catch (const plat::EndOfFileError&) {
            Fail("The file ends early");
        } catch (const plat::OverflowError&) {
            Fail("A number is out of range");
        }
    }
    template <typename F> std::invoke_result_t<F, double> Convert(F convert) {
        const double v = Number();
        try {
            return convert(v);
        } catch (const plat::OverflowError&) {
            Fail("A number is out of range");
        }
    }

    plat::FreeReader in_;
    std::string part_;
};

// Field n of a card line as its number.
float FieldValue(CardReader& in, std::string& line, int n, const char* delimiter) {
    try {
        return plat::CSng(plat::Val(GetDelimitedString(line, n, delimiter)));
    } catch (const plat::OverflowError&) {
        in.Fail("A number is out of range or a line is too long");
    }
}

std::string RTrimLine(std::string s) {
    // Trailing spaces, TABs and CRs are removed; a line of only those becomes empty.
    const std::size_t last = s.find_last_not_of(" \t\r");
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

// An empty name is rejected before the filesystem call; the error_code keeps the check from
// throwing, and folders or FIFOs count as missing.
bool Exists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

ParamFileContents Read(const std::string& path, const ModelVariables& current) {
    std::optional<plat::FreeReader> file;
    try {
        file.emplace(path);
    } catch (const plat::FileError&) {
        throw ReadError("The file cannot be opened.");
    }
    CardReader in(std::move(*file));
    ParamFileContents c;
    // The contents start from the current model, so every value the file does not hold, such as
    // the file names or Rot, keeps its value.
    c.model = current;
    ModelVariables& m = c.model;

    // The whole title line: a title may hold a comma.
    in.Part("title line");
    // The title's last character is the unit digit: '1' means metres and any other digit feet,
    // e.g. "Runway 27 0" loads in feet.
    const std::string title = RTrimLine(in.Line());
    if (title.empty() || title.back() < '0' || title.back() > '9')
        in.Fail("The title line does not end in a unit digit");
    c.useSI = title.back() == '1';
    // The line after the title is read and ignored.
    in.Line();

    in.Part("card 1");
    // Card 1 holds the ground count, field model, trace level, an ignored number, the two
    // permittivity parts and the conductivity; the count is checked after the whole card is read.
    m.NumGroundPts = in.Integer();
    m.FieldModel = in.Byte();
    m.TraceLevel = in.Byte();
    in.Number();
    m.PermittivityRe = in.Single();
    m.PermittivityIm = in.Single();
    m.Conductivity = in.Single();
    if (m.NumGroundPts < 0 || m.NumGroundPts > kMaxFileGroundPoints)
        in.Fail("The number of ground points is not between 0 and 50");
    // A profile of fewer than two points means the model uses the 3D ground file.
    c.use3D = m.NumGroundPts < 2;

    in.Part("ground lines");
    for (int i = 0; i < m.NumGroundPts; ++i) {
        GroundPoint p;
        p.x = in.Single();
        p.y = in.Single();
        p.z = in.Single();
        c.ground.push_back(p);
    }

    // The values line begins with three TABs: field 1 is a TAB, the values are fields 2 to 7.
    in.Part("card 2");
    // Each card's first item is taken as text and ignored before its values.
    in.Text();
    std::string line = in.Line();
    const int fields = [&] {
        try {
            return int{CountDelimitedFields(line, kTab)};
        } catch (const plat::OverflowError&) {
            in.Fail("A line is too long");
        }
    }();
    m.ThX = FieldValue(in, line, 2, kTab);
    m.ThY = FieldValue(in, line, 3, kTab);
    m.ThZ = FieldValue(in, line, 4, kTab);
    m.PathAngle = FieldValue(in, line, 5, kTab);
    m.PathWidth = FieldValue(in, line, 6, kTab);
    // The origin shift is read only when the line has more than five fields; otherwise it is 0.
    m.OriginShift = fields > 5 ? FieldValue(in, line, 7, kTab) : 0.0F;

    in.Part("card 3");
    in.Text();
    m.NumAnts = in.Byte();
    m.ArrayFreq = in.Single();
    m.ArrayModDepth = in.Single();
    m.ArrayARatio = in.Single();
    m.ArrayCLRModDepth = in.Single();
    m.AntOrient = in.Byte();
    // The count and orientation are checked after the whole card header is read; a count of 0
    // reads no antenna lines.
    if (m.NumAnts > 3)
        in.Fail("The file holds more than 3 antennas");
    if (m.AntOrient > 3)
        in.Fail("The antenna orientation is not between 0 and 3");
    for (int i = 1; i <= m.NumAnts; ++i) {
        in.Part("card 3, antenna " + std::to_string(i));
        // The file's line order maps to the record k; columnLoaded marks each record the file
        // filled.
        const int k = AntennaOfFileLine(i, m.NumAnts);
        AntennaRec& a = m.Ant(k);
        in.Number();
        a.X = in.Single();
        a.Y = in.Single();
        a.Z = in.Single();
        a.Alpha = in.Single();
        a.Phi1 = in.Single();
        a.Phi2 = in.Single();
        a.Phi3 = in.Single();
        // The stored Y is undone from the shift, e.g. shift 100 and file Y -150 give -(100 - 150)
        // = 50.
        a.Y = -(m.OriginShift + a.Y);
        a.SBOMag = in.Single();
        a.SBOPhase = in.Single();
        a.CSBMag = in.Single();
        a.CSBPhase = in.Single();
        a.CLRMag = in.Single();
        a.CLRPhase = in.Single();
        c.columnLoaded[static_cast<std::size_t>(k - 1)] = true;
    }
    if (m.NumAnts == 2) {
        // The middle record plays no part with two antennas: its place, element and feed words go.
        AntennaRec& middle = m.Ant(2);
        const float rot = middle.Rot;
        const float atten = middle.Atten;
        const float phaseAdj = middle.PhaseAdj;
        // The record is reset but keeps Rot, Atten and PhaseAdj, the values the file's card 6 or
        // the current model supply.
        middle = AntennaRec{};
        middle.Rot = rot;
        middle.Atten = atten;
        middle.PhaseAdj = phaseAdj;
    }
    // The reference antenna is taken after its Y has been unshifted.
    const AntennaRec& ref = m.Ant(ReferenceAntenna(m.NumAnts));
    m.RefAntX = ref.X;
    m.RefAntY = ref.Y;
    // The theodolite Y is unshifted the same way, e.g. shift 100 and file Y 20 give -120.
    m.ThY = -m.OriginShift - m.ThY;
    // The three theodolite texts are made here with two decimals for the boxes.
    c.thY = plat::Format(m.ThY, "####0.00");
    c.thX = plat::Format(m.ThX, "####0.00");
    c.thZ = plat::Format(m.ThZ, "####0.00");

    // Constant radius cuts and orbits hold angles in the Y places: they are not shifted.
    in.Part("card 4");
    in.Text();
    m.FlightType = in.Byte();
    m.FltNumPoints = in.Single();
    m.FltAngFlag = in.Byte();
    const bool shifted = m.FlightType != flight::kConstantRadius && m.FlightType != flight::kOrbit;
    m.FltPoint1.X = in.Single();
    m.FltPoint1.Y = in.Single();
    m.FltPoint1.Z = in.Single();
    // Flight Y values add the shift, the other way from the antennas and theodolite.
    if (shifted)
        m.FltPoint1.Y = m.FltPoint1.Y + m.OriginShift;
    m.FltPoint2.X = in.Single();
    m.FltPoint2.Y = in.Single();
    m.FltPoint2.Z = in.Single();
    if (shifted)
        m.FltPoint2.Y = m.FltPoint2.Y + m.OriginShift;

    in.Part("card 5");
    in.Text();
    m.PlotOn = in.Byte();
    m.XAxisVar = in.Byte();
    m.YAxisVar = in.Byte();
    m.OutParam1 = in.Single();
    m.OutParam2 = in.Single();
    m.OutParam3 = in.Single();
    m.OutParam4 = in.Single();
    // Twelve ray-ignore flags follow the output parameters.
    for (int j = 1; j <= 12; ++j)
        m.RayIgnore(j) = in.Byte();

    // Card 6 is optional: without it the item after card 5 is the end card.
    if (!in.Eof()) {
        in.Part("card 6");
        const std::string item = plat::Trim(in.Text());
        // Only an item starting with 'S opens the adjustments; any other item is taken as the end
        // card.
        if (item.rfind("'S", 0) == 0) {
            std::string adjust = in.Text();
            for (int k = 1; k <= 3; ++k) {
                // Six space-separated fields: attenuation and phase adjustment of antenna 1, then
                // 2, then 3.
                m.Ant(k).Atten = FieldValue(in, adjust, 2 * k - 1, " ");
                m.Ant(k).PhaseAdj = FieldValue(in, adjust, 2 * k, " ");
            }
            std::string xmtr = in.Text();
            m.SBOPowerAdj = FieldValue(in, xmtr, 1, " ");
            m.CLRPowerAdj = FieldValue(in, xmtr, 2, " ");
            m.CSBSBOPhase = FieldValue(in, xmtr, 3, " ");
            in.Part("end card");
            in.Text();
        }
    }

    // The ground-file line is optional, and a blank one counts as no line.
    if (!in.Eof()) {
        in.Part("ground-file line");
        const std::string name = plat::Trim(RTrimLine(in.Line()));
        if (!name.empty())
            c.groundFileLine = name;
    }

    // Base feeds are recovered only for the records the file filled, after card 6 has set their
    // attenuations.
    for (std::size_t col = 0; col < 3; ++col) {
        if (c.columnLoaded[col])
            RecoverBaseFeeds(c.baseFeeds, static_cast<int>(col), m.Ant(static_cast<int>(col) + 1));
    }
    return c;
}

} // namespace

// Only ReadError becomes an error string; any other exception passes to the caller.
ReadResult ReadParamFile(const std::string& path, const ModelVariables& current) {
    ReadResult result;
    try {
        result.contents = Read(path, current);
    } catch (const ReadError& e) {
        result.error = e.what();
    }
    return result;
}

GroundFileChoice ResolveGroundFile(const std::optional<std::string>& line, const std::string& inFile) {
    namespace fs = std::filesystem;
    GroundFileChoice choice;
    if (line) {
        // A relative name is the parameter file's neighbour, and only that: a file of that name in the
        // current directory is another one. It is kept as written when it names that same file from the
        // current directory, where the run, the editor and the viewer look for it.
        const fs::path named(*line);
        const fs::path beside = fs::path(inFile).parent_path() / named;
        if (Exists(beside.string())) {
            std::error_code ec;
            const bool same = Exists(*line) && fs::equivalent(named, beside, ec);
            choice.file3D = same ? *line : beside.string();
            return choice;
        }
    }
    // Without a usable named file, the ground file is the parameter file's name with ".3D"; the
    // four cases below choose the message by whether a line was given and whether that file
    // exists.
    const std::string d = StripExtension(inFile) + ".3D";
    const bool dExists = Exists(d);
    choice.file3D = d;
    // A named file that is there but no regular file (a FIFO, a folder) is said to be what it is.
    const std::string beside = line ? (fs::path(inFile).parent_path() / *line).string() : std::string();
    const std::string kind = line ? plat::NonRegularKind(beside) : std::string();
    const std::string named = kind.empty() ? std::string() : beside + " is " + kind + ", not a regular file.";
    if (line && !dExists) {
        choice.kind = GroundFileCase::NamedMissingNoDefault;
        // When the named file and the ".3D" file are both absent, the message names the ".3D" file
        // that will be created.
        choice.message = (kind.empty() ? d + " not found." : named) + "\r\nCreating blank 3D file";
    } else if (line) {
        choice.kind = GroundFileCase::NamedMissingDefault;
        choice.message = (kind.empty() ? *line + " not found." : named) +
                         "\r\n but a file by that name is in this folder. Use this file?";
    } else if (dExists) {
        choice.kind = GroundFileCase::NoLineDefault;
        choice.message = "No 3D File Associated with this INP file,\r\nBut a 3D file of the same name was "
                         "found.\r\nThis file will be used.";
    } else {
        choice.kind = GroundFileCase::NoLineNoDefault;
        choice.message = "No 3D File Associated with this INP file.\r\nCreating blank 3D file";
    }
    return choice;
}

// The grid has at least kLoadedGroundGridRows rows, and more when the file holds more points.
int LoadedGroundGridRows(const ParamFileContents& contents) {
    return std::max(kLoadedGroundGridRows, static_cast<int>(contents.ground.size()));
}

// Row 0 is the heading, so point i goes to row i + 1 with its Y shifted back, e.g. shift 100 and y
// -100 show "0.000"; rows past the points are cleared.
void FillGroundGrid(const ParamFileContents& contents, plat::GridModel& grid) {
    const float shift = contents.model.OriginShift;
    grid.SetRedraw(false);
    for (int r = 1; r < grid.Rows(); ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        if (i < contents.ground.size()) {
            const GroundPoint& p = contents.ground[i];
            const float y = p.y + shift;
            grid.SetTextMatrix(r, 1, plat::Format(p.x, "####0.000"));
            grid.SetTextMatrix(r, 2, plat::Format(y, "####0.000"));
            grid.SetTextMatrix(r, 3, plat::Format(p.z, "####0.000"));
            grid.SetTextMatrix(r, 4, " X ");
        } else {
            for (int col = 1; col <= 4; ++col)
                grid.SetTextMatrix(r, col, "");
        }
    }
    grid.SetRedraw(true);
}

// Only the columns the file filled replace the caller's base feeds; the others keep theirs.
void MergeBaseFeeds(const ParamFileContents& contents, BaseFeeds& into) {
    const BaseFeeds& from = contents.baseFeeds;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!contents.columnLoaded[i])
            continue;
        into.BaseCSBMag[i] = from.BaseCSBMag[i];
        into.BaseCSBPhase[i] = from.BaseCSBPhase[i];
        into.BaseSBOMag[i] = from.BaseSBOMag[i];
        into.BaseSBOPhase[i] = from.BaseSBOPhase[i];
        into.BaseCLRMag[i] = from.BaseCLRMag[i];
        into.BaseCLRPhase[i] = from.BaseCLRPhase[i];
    }
}

// A failed read returns its reason with the model and the target untouched, since the read works
// on a copy.
std::optional<std::string> LoadParamFile(const std::string& path, ModelVariables& m, LoadTarget& target) {
    ReadResult read = ReadParamFile(path, m);
    if (!read.contents)
        return read.error;
    const ParamFileContents& c = *read.contents;

    m = c.model;
    target.SetUseSIChecked(c.useSI);
    target.SetGroundMode(c.use3D);
    target.SetLoadedBaseFeeds(c);
    target.SetTheodoliteTexts(c.thX, c.thY, c.thZ);

    // m.InFile comes from the model as it was before the load, since the file itself holds no
    // name.
    const GroundFileChoice ground = ResolveGroundFile(c.groundFileLine, m.InFile);
    m.File3D = ground.file3D;
    target.Show3DFile(m.File3D);
    if (ground.kind == GroundFileCase::NamedMissingDefault) {
        // Answering No to using the file found in the folder lets the user choose another ground
        // file.
        if (!target.AskYesNo(ground.message, kGroundFileErrorTitle))
            target.ChooseGroundFile3D();
    } else if (ground.kind != GroundFileCase::Found) {
        target.Inform(ground.message, kGroundFileErrorTitle);
    }

    // The grid is sized and filled last, after any question about the ground file.
    plat::GridModel& grid = target.InitGroundGrid(LoadedGroundGridRows(c));
    FillGroundGrid(c, grid);
    return std::nullopt;
}

std::string LoadFailedText(const std::string& path, const std::string& reason) {
    return "File Error: " + path + " cannot be read." + "\r\n" + reason + "\r\nNothing was loaded.";
}

} // namespace shell
