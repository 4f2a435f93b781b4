/*
 * Checks a run's inputs before the parameter file is written, and returns the first problem as a
 * message naming the field, or std::nullopt when there is none. RunInputProblem checks the antenna
 * panel texts first: the array boxes, then each column in use, row by row. Outside 3D ground mode
 * it then checks the counted ground profile rows for numbers and for a Y that keeps rising.
 * RunCapacityProblem compares the ground row count, or the cut count read from the head of the 3D
 * ground file, with the engine's limits. RunPathProblem compares each path's length with
 * kEnginePathLimit, and all three checks stop at their first problem.
 */
#include "shell/run/logic/RunInputCheck.h"

#include "common/Constants.h"
#include "editors/logic/AntennaBoxes.h"
#include "platform/text/Numbers.h"
#include "platform/text/RegularFile.h"
#include "platform/text/Strings.h"
#include "shell/model/ParamFile.h"

#include <array>
#include <sstream>
#include <utility>

#include <unistd.h>

using namespace editors;

namespace shell {

namespace {

// Pairs a box with its caption; the order of kBoxNames sets which failing box of a column is
// reported first.
struct BoxName {
    AntBox box;
    const char* name;
};

// The panel's row captions, for the messages.
constexpr std::array<BoxName, 12> kBoxNames{{
    {AntBox::X, "Offset"},
    {AntBox::Y, "Setback"},
    {AntBox::Z, "Height"},
    {AntBox::Rot, "Rotation"},
    {AntBox::CSBMag, "CSB Current"},
    {AntBox::CSBPhase, "CSB Phase"},
    {AntBox::SBOMag, "SBO Current"},
    {AntBox::SBOPhase, "SBO Phase"},
    {AntBox::CLRMag, "CLR Current"},
    {AntBox::CLRPhase, "CLR Phase"},
    {AntBox::Atten, "Attenuate"},
    {AntBox::PhaseAdj, "Adjust Phase"},
}};

// Indexed by the same column number c that picks the text, so column 0 is reported as the lower
// antenna.
constexpr std::array<const char*, 3> kColumnNames{"Lower Antenna", "Middle Antenna", "Upper Antenna"};

std::string NotANumber(const std::string& field, const std::string& text) {
    return field + " does not hold a number: \"" + text + "\".";
}

// The text is trimmed before the test, so a number with blanks around it still passes.
bool IsNumber(const std::string& text) {
    return plat::IsNumeric(plat::Trim(text));
}

std::optional<std::string> AntennaProblem(const AntennaPanelTexts& a, std::uint8_t numAnts) {
    const std::pair<const char*, const std::string*> arrayBoxes[] = {
        {"Frequency (MHz)", &a.ArrayFreq},      {"CSB/SBO Current Ratio", &a.ArrayARatio},
        {"Modulation Depth", &a.ArrayModDepth}, {"CLR Modulation Depth", &a.ArrayCLRModDepth},
        {"SBO Atten", &a.SBOPowerAdj},          {"CLR Atten", &a.CLRPowerAdjust},
        {"CSB-SBO Phase", &a.CSBSBOPhase},
    };
    // The array boxes are checked in the listed order, and the first one that is not a number is
    // the one reported.
    for (const auto& [name, text] : arrayBoxes) {
        if (!IsNumber(*text))
            return NotANumber(name, *text);
    }
    // Reached only once every array box holds a number, so CDbl reads a real value here; "0" or
    // "-10" is refused.
    if (!(plat::CDbl(plat::Trim(a.ArrayFreq)) > 0))
        return "Frequency (MHz) must be greater than 0; it is " + plat::Trim(a.ArrayFreq) + ".";
    // Only the columns in use for numAnts are checked, so an unused column may hold any text.
    for (const int col : ColumnsInUse(numAnts)) {
        const auto c = static_cast<std::size_t>(col);
        for (const BoxName& row : kBoxNames) {
            const std::string& text = Column(a, row.box)[c];
            if (!IsNumber(text))
                return NotANumber(std::string(kColumnNames[c]) + " " + row.name, text);
        }
    }
    return std::nullopt;
}

// Grid rows start at 1, with Y in column 2 and Z in column 3.
std::optional<std::string> GroundProblem(const plat::GridModel& grid) {
    const int rows = CountGroundRows(grid);
    double lastY = 0;
    for (int r = 1; r <= rows; ++r) {
        const std::string row = "Ground profile row " + std::to_string(r);
        const std::string y = grid.TextMatrix(r, 2);
        const std::string z = grid.TextMatrix(r, 3);
        if (!IsNumber(y))
            return NotANumber(row + " Y", y);
        if (!IsNumber(z))
            return NotANumber(row + " Z", z);
        const double value = plat::CDbl(plat::Trim(y));
        // Y must rise strictly: with Y values 0, 100, 100 the check fails at row 3, because 100 is
        // not greater than 100. Row 1 has no row before it, so the starting 0 of lastY is never
        // compared.
        if (r > 1 && !(value > lastY))
            return row + ": the distance Y (" + plat::Trim(y) + ") must be greater than row " +
                   std::to_string(r - 1) + "'s (" + plat::Trim(grid.TextMatrix(r - 1, 2)) + ").";
        lastY = value;
    }
    return std::nullopt;
}

// The cut count a 3D ground file starts with; std::nullopt when there is no such regular file (a run
// creates or refuses it) or its head does not start with two numbers (the engine says why). Only the
// head is read: the counts line comes first.
std::optional<long long> GroundFileCuts(const std::string& path) {
    std::string reason;
    const int fd = plat::OpenRegularFile(path, reason);
    if (fd < 0)
        return std::nullopt;
    // A single read of at most 4096 bytes; the counts line must lie within that head.
    std::array<char, 4096> head{};
    const ssize_t got = ::read(fd, head.data(), head.size());
    ::close(fd);
    if (got <= 0)
        return std::nullopt;
    // Only the bytes actually read are parsed. The first two numbers are taken as nodes and cuts,
    // and nodes is read only to reach cuts.
    std::istringstream in(std::string(head.data(), static_cast<std::size_t>(got)));
    long long nodes = 0, cuts = 0;
    if (!(in >> nodes >> cuts))
        return std::nullopt;
    return cuts;
}

} // namespace

std::optional<std::string> RunCapacityProblem(const plat::GridModel& ground, bool use3D,
                                              const std::string& inFile, const std::string& file3D) {
    // In 3D mode rows is 0, so the profile-point limit cannot trip and the check goes on to the
    // file.
    const int rows = use3D ? 0 : CountGroundRows(ground);
    if (rows > common::kRunMaxProfilePoints)
        return "The parameter file " + inFile + " would hold " + std::to_string(rows) +
               " ground profile points; a run keeps at most " + std::to_string(common::kRunMaxProfilePoints) +
               ".";
    // With two or more rows the profile comes from the grid, so the cuts of the 3D file are not
    // checked.
    if (rows > 1)
        return std::nullopt;
    // A missing or unreadable file, or a head without two numbers, gives no count and passes here.
    if (const std::optional<long long> cuts = GroundFileCuts(file3D); cuts && *cuts > common::kRunMaxCuts)
        return "The 3D ground file " + file3D + " has " + std::to_string(*cuts) +
               " cuts; a run reads at most " + std::to_string(common::kRunMaxCuts) + ".";
    return std::nullopt;
}

std::optional<std::string> RunPathProblem(const std::string& inFile, const std::string& outFile,
                                          const std::string& file3D) {
    const std::pair<const char*, const std::string*> files[] = {
        {"parameter file", &inFile}, {"plot file", &outFile}, {"3D ground file", &file3D}};
    for (const auto& [what, path] : files) {
        // size() counts bytes, so a path of 256 bytes is refused and one of 255 passes.
        if (path->size() > kEnginePathLimit)
            return std::string("The ") + what + " " + *path + " has a path of " +
                   std::to_string(path->size()) + " characters, longer than the engine's limit of " +
                   std::to_string(kEnginePathLimit) + " characters: the run cannot open it.";
    }
    return std::nullopt;
}

std::optional<std::string> RunInputProblem(const AntennaPanelTexts& antenna, std::uint8_t numAnts,
                                           const plat::GridModel& ground, bool use3D) {
    // Antenna problems are reported before ground problems, and in 3D mode the ground grid is not
    // looked at.
    if (auto problem = AntennaProblem(antenna, numAnts))
        return problem;
    if (use3D)
        return std::nullopt;
    return GroundProblem(ground);
}

} // namespace shell
