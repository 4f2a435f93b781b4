/*
 * Helpers over the model variables. Two of them map antenna numbers to records. Plot-run records
 * are kept one per plot file, matched by OutFile, and replaced or appended. ShownPlotRun falls
 * back to the model's current set-up when its file has no record. Model() holds the one
 * program-wide instance.
 */
#include "shell/model/ModelVariables.h"

#include <algorithm>

namespace shell {

int ReferenceAntenna(std::uint8_t numAnts) {
    // With three antennas the reference is Ant(2); any other count, 0 included, gives Ant(3).
    return numAnts == 3 ? 2 : 3;
}

int AntennaOfFileLine(int i, std::uint8_t numAnts) {
    return (numAnts == 2 && i == 2) ? 3 : i;
}

namespace {

template <typename Runs> auto FindPlotRun(Runs& runs, const std::string& outFile) {
    return std::find_if(runs.begin(), runs.end(),
                        [&](const plot::PlotRun& r) { return r.OutFile == outFile; });
}

} // namespace

plot::PlotRun* PlotRunOf(ModelVariables& m, const std::string& outFile) {
    const auto it = FindPlotRun(m.PlotRuns, outFile);
    // A pointer into the vector, so a later push_back into PlotRuns can invalidate it.
    return it == m.PlotRuns.end() ? nullptr : &*it;
}

void KeepPlotRun(ModelVariables& m, const plot::PlotRun& run) {
    if (plot::PlotRun* kept = PlotRunOf(m, run.OutFile))
        *kept = run;
    else
        m.PlotRuns.push_back(run);
}

plot::PlotRun PlotRunAsSetUp(const ModelVariables& m) {
    return {m.OutFile, m.PlotFlightType, m.XAxisVar, m.YAxisVar, m.PlotSettings.PlotXUnit};
}

plot::PlotRun ShownPlotRun(const ModelVariables& m) {
    const auto it = FindPlotRun(m.PlotRuns, m.OutFile);
    return it == m.PlotRuns.end() ? PlotRunAsSetUp(m) : *it;
}

ModelVariables& Model() {
    static ModelVariables model;
    return model;
}

} // namespace shell
