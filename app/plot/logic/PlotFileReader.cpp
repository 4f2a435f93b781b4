/*
 * Parses a two-column plot file into float X and Y vectors and tracks each column's ends in the
 * order the axis directions expect. ReadPlotFile reads the whole file through ReadPlotBytes and
 * hands the text to ParsePlotText. ParsePlotText skips blank lines and parses each other line with
 * ParseRecord. It rejects the whole file on the first bad record, out-of-range value or excess
 * point, leaving the trace empty. Approach runs have OriginShift added to every x before it is
 * stored and tracked.
 */
#include "plot/logic/PlotFileReader.h"

#include "common/ModelCodes.h"
#include "platform/text/RegularFile.h"
#include "platform/text/TextFile.h"
#include "plot/logic/NumberScan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace plot {

namespace {

// The largest y the program accepts, as it compares them.
constexpr double kLargestY = 3.402823E+38;
// An x at or above the float maximum in size is rejected so the float cast cannot overflow; the
// shift added afterwards is checked separately.
constexpr double kLargestX = std::numeric_limits<float>::max();

struct Record {
    double x = 0;
    double y = 0;
};

// One line: two numbers separated by blanks, a comma, or a comma among blanks; nothing after them.
std::optional<Record> ParseRecord(std::string_view line) {
    std::size_t pos = 0;
    SkipBlanks(line, pos);
    const std::optional<double> x = ScanNumber(line, pos);
    if (!x)
        return std::nullopt;
    const std::size_t afterX = pos;
    SkipBlanks(line, pos);
    if (pos < line.size() && line[pos] == ',') {
        ++pos;
        SkipBlanks(line, pos);
    } else if (pos == afterX) {
        return std::nullopt;
    }
    const std::optional<double> y = ScanNumber(line, pos);
    if (!y)
        return std::nullopt;
    SkipBlanks(line, pos);
    // Anything left after y, such as a third column, rejects the line.
    if (pos != line.size())
        return std::nullopt;
    return Record{*x, *y};
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

void Track(float v, std::int16_t dir, bool first, float& lo, float& hi) {
    if (first) {
        lo = hi = v;
        return;
    }
    // Any dir other than 1 is handled as -1: lo then tracks the maximum and hi the minimum.
    if (dir == 1) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    } else {
        lo = std::max(lo, v);
        hi = std::min(hi, v);
    }
}

PlotReadStatus Fail(PlotTrace& trace) {
    trace = PlotTrace{};
    return PlotReadStatus::InputError;
}

} // namespace

PlotReadStatus ParsePlotText(std::string_view text, const PlotReadOptions& options, PlotTrace& trace) {
    trace = PlotTrace{};
    const float shift = options.PlotFlightType == common::flight::kApproach ? options.OriginShift : 0.0F;
    for (const std::string_view line : plat::SplitLines(text)) {
        if (IsBlank(line))
            continue;
        const std::optional<Record> r = ParseRecord(line);
        if (!r || std::fabs(r->y) >= kLargestY || std::fabs(r->x) >= kLargestX)
            return Fail(trace);
        // Exactly kMaxPlotPoints points are accepted; one more non-blank line fails the file.
        if (trace.X.size() == kMaxPlotPoints)
            return Fail(trace);
        const float x = static_cast<float>(r->x) + shift;
        const float y = static_cast<float>(r->y);
        // A finite x can still overflow once OriginShift is added.
        if (!std::isfinite(x))
            return Fail(trace);
        const bool first = trace.X.empty();
        trace.X.push_back(x);
        trace.Y.push_back(y);
        Track(x, options.PlotXDir, first, trace.Xlo, trace.Xhi);
        Track(y, options.PlotYDir, first, trace.Ylo, trace.Yhi);
    }
    // Text with no records returns Read with an empty trace and all ends at 0.
    return PlotReadStatus::Read;
}

bool ReadPlotBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (path.empty())
        return false;
    plat::FileReadResult file = plat::ReadRegularFile(path);
    if (!file)
        return false;
    bytes = std::move(file.bytes);
    return true;
}

PlotReadStatus ReadPlotFile(const std::string& path, const PlotReadOptions& options, PlotTrace& trace) {
    // The trace is cleared first so that NoFile also leaves it empty.
    trace = PlotTrace{};
    std::string text;
    if (!ReadPlotBytes(path, text))
        return PlotReadStatus::NoFile;
    return ParsePlotText(text, options, trace);
}

} // namespace plot
