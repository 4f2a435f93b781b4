/*
 * Estimates the sample interval of a flight's point file and runs a CDI trace through a
 * first-order lag filter with that interval. GetSampleRate reads the file, and SampleRateFromText
 * averages the 3-D distance between consecutive point lines after a "..." marker, dividing by the
 * aircraft's speed to get seconds per sample. FilterCDI ties them together: a zero interval
 * returns the rate's message and leaves the samples alone. Otherwise ApplyCDIFilter rewrites them
 * in place with the time constant from FilterTimeConstant.
 */
#include "plot/logic/CDIFilter.h"

#include "common/Constants.h"
#include "platform/text/RegularFile.h"
#include "platform/text/TextFile.h"
#include "plot/logic/NumberScan.h"

#include <array>
#include <cmath>
#include <optional>

namespace plot {

namespace {

// Knots times this gives feet per second, as a knot is one nautical mile per hour.
constexpr double kFeetPerSecondPerKnot = common::kFeetPerNauticalMile / 3600.0;

struct Point {
    double x, y, z;
};

// A point line: it begins with three numbers, each followed by a blank or the line's end.
std::optional<Point> PointOfLine(std::string_view line) {
    std::array<double, 3> v{};
    std::size_t pos = 0;
    for (double& c : v) {
        SkipBlanks(line, pos);
        const std::optional<double> number = ScanNumber(line, pos);
        // A number followed directly by other text rejects the whole line, so lines that are not
        // points are skipped.
        if (!number || (pos < line.size() && line[pos] != ' ' && line[pos] != '\t'))
            return std::nullopt;
        c = *number;
    }
    return Point{v[0], v[1], v[2]};
}

} // namespace

SampleRate SampleRateFromText(std::string_view text, float aircraftSpeed) {
    enum class State { BeforeMarker, AfterMarker, InPoints };
    State state = State::BeforeMarker;
    double sum = 0;
    long count = 0;
    Point last{};
    for (const std::string_view line : plat::SplitLines(text)) {
        // Each marker line restarts the chain: the next point becomes the new start, so no
        // distance is measured across a marker, but sum and count are not cleared.
        if (line.substr(0, 3) == "...") {
            state = State::AfterMarker;
            continue;
        }
        if (state == State::BeforeMarker)
            continue;
        const std::optional<Point> q = PointOfLine(line);
        if (!q)
            continue;
        if (state == State::AfterMarker) {
            last = *q;
            state = State::InPoints;
            continue;
        }
        const double d = std::sqrt((q->x - last.x) * (q->x - last.x) + (q->y - last.y) * (q->y - last.y) +
                                   (q->z - last.z) * (q->z - last.z));
        // Repeated points add nothing and are not counted; a non-finite distance is skipped, and
        // last stays at the previous point.
        if (d == 0 || !std::isfinite(d))
            continue;
        sum += d;
        ++count;
        last = *q;
    }
    // The zero results are told apart by message: no point after a marker, only one distinct
    // point, or zero speed.
    if (state != State::InPoints)
        return {0, kSampleRateNoPoints};
    if (count == 0)
        return {0, kSampleRateZeroPoints};
    if (aircraftSpeed == 0)
        return {0, kSampleRateZeroSpeed};
    // The average step in feet is divided by feet per second. For example, steps each equal to the
    // distance flown in half a second give T = 0.5.
    const double T = sum / (static_cast<double>(count) * aircraftSpeed * kFeetPerSecondPerKnot);
    const auto rate = static_cast<float>(T);
    if (!std::isfinite(rate) || rate <= 0)
        return {};
    return {rate, {}};
}

SampleRate GetSampleRate(const std::string& fort10Path, float aircraftSpeed) {
    const plat::FileReadResult file = plat::ReadRegularFile(fort10Path);
    if (!file)
        return {0, kSampleRateMissing};
    return SampleRateFromText(file.bytes, aircraftSpeed);
}

float FilterTimeConstant(float aircraftSpeed) {
    return static_cast<float>((303800.0 / 3600.0) / aircraftSpeed);
}

void ApplyCDIFilter(std::span<float> y, float T, float tau) {
    if (y.size() < 2)
        return;
    const double t = T;
    const double twoTau = 2.0 * tau;
    const double denominator = twoTau + t;
    if (!(denominator > 0) || !std::isfinite(denominator))
        return;
    double before = y[0]; // the unfiltered previous sample
    double out = y[0];
    for (std::size_t i = 1; i < y.size(); ++i) {
        const double in = y[i];
        // This is the trapezoidal form of a first-order lag, where each output uses the previous
        // raw input and the previous output. Example: T = 1 and tau = 0.5 make T - 2 tau zero, so
        // each output is the mean of the current and previous raw samples. The first sample is
        // left as it is.
        out = ((before + in) * t - (t - twoTau) * out) / denominator;
        before = in;
        // A non-finite output keeps the raw sample and restarts the filter state from it, so one
        // bad value does not spoil the samples after it.
        y[i] = std::isfinite(out) ? static_cast<float>(out) : y[i];
        if (!std::isfinite(out))
            out = in;
    }
}

std::string FilterCDI(std::span<float> y, const std::string& fort10Path, float aircraftSpeed) {
    const SampleRate rate = GetSampleRate(fort10Path, aircraftSpeed);
    if (rate.T == 0)
        return rate.Message;
    ApplyCDIFilter(y, rate.T, FilterTimeConstant(aircraftSpeed));
    return {};
}

} // namespace plot
