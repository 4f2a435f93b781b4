#include "shell/run/logic/RunControl.h"

#include "common/ModelCodes.h"
#include "platform/text/RegularFile.h"
#include "shell/run/logic/RunInputCheck.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

namespace shell {

bool OutputAntennaExists(std::uint8_t yAxisVar, int numAntsOption) {
    using namespace common::y_variable;
    if (yAxisVar == kMagnitude2 || yAxisVar == kPhase2)
        return numAntsOption != 0;
    if (yAxisVar == kMagnitude3 || yAxisVar == kPhase3)
        return numAntsOption == 2;
    return true;
}

namespace {

// The lines the engine writes into its report when it refuses a run with one of these codes. Only
// codes that end a run after the report was opened (and emptied) by that run are looked up there.
struct ReasonLine {
    int code;
    const char* mark;
};
constexpr std::array<ReasonLine, 15> kReasonLines{{
    {1, "RUN STOPPED"},
    {3, "RUN REFUSED: THE PLOT FILE"},
    {4, "RUN REFUSED: THE 3D GROUND FILE"},
    {5, "FORT7 CANNOT BE"},
    {6, "FORT10 CANNOT BE"},
    {7, "NO FIELD COMPUTED"},
    {7, "IS AT ANTENNA"},
    {7, "LIES ON THE GROUND PROFILE"},
    {7, "RUN REFUSED: CARD"},
    {7, "RUN REFUSED: NO END CARD"},
    {7, "3D GROUND FILE HAS"},
    {8, "TERMINATION DUE TO ITERATIONS"},
    {9, "NOT COPLANAR"},
    {10, "RUN REFUSED: THE 3D GROUND FILE"},
    {11, "RAN OUT OF MEMORY"},
}};

// The meaning of each code (Kelv_getLastError).
constexpr std::array<const char*, 13> kCodeMeanings{
    "",
    "The run was stopped.",
    "The parameter file cannot be opened.",
    "The plot file cannot be opened.",
    "The 3D ground file cannot be opened.",
    "The report file FORT7 cannot be opened or written.",
    "The echo file FORT10 cannot be opened or written.",
    "A card of the parameter file cannot be read.",
    "More than 250 field points.",
    "The plate vertices are not coplanar.",
    "The 3D ground file is malformed.",
    "The run could not be carried out.",
    "Another run is using the folder %s.",
};

// The code's meaning, with the folder the run was started in where it names one.
std::string CodeMeaning(int code, const std::string& folder) {
    std::string text = kCodeMeanings[static_cast<std::size_t>(code)];
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, folder);
    return text;
}

bool IsReasonLine(int code, const std::string& line) {
    return std::any_of(kReasonLines.begin(), kReasonLines.end(), [&](const ReasonLine& r) {
        return r.code == code && line.find(r.mark) != std::string::npos;
    });
}

// Blanks trimmed, each run of blanks one blank; a file name the engine quotes stays as it is.
std::string Tidied(const std::string& line) {
    std::string out;
    bool quoted = false;
    for (const char ch : line) {
        quoted = quoted != (ch == '"');
        const bool blank = ch == '\r' || (!quoted && (ch == ' ' || ch == '\t'));
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : ch;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::string EngineErrorReason(int code, const std::string& report, const std::string& folder) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (IsReasonLine(code, *it))
            return Tidied(*it);
    }
    if (code > 0 && code < static_cast<int>(kCodeMeanings.size()))
        return CodeMeaning(code, folder);
    return "The engine gave no reason for this code.";
}

std::string EngineErrorMessage(int code, const std::string& report, const std::string& folder) {
    return kEngineErrorText + std::to_string(code) + "\r" + EngineErrorReason(code, report, folder);
}

bool IsUnnamedModel(const std::string& inFile) {
    return inFile.empty() || inFile == "none";
}

namespace {

// Marks the run active and the commands disabled for as long as it lives, whichever way it ends.
class ActiveRun {
public:
    ActiveRun(RunHost& host, RunState& state) : host_(host), state_(state) {
        state_.Active = true;
        host_.SetRunCommandsEnabled(false);
    }
    ~ActiveRun() {
        state_.Active = false;
        host_.SetRunCommandsEnabled(true);
    }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

private:
    RunHost& host_;
    RunState& state_;
};

// Writes the model; false (with RunCancelled set) when no file was written, after saying which file
// and why, as Save does, unless the user chose not to save.
bool WriteForRun(RunHost& host, RunState& state) {
    const ParamWriteResult result = host.WriteParamFile();
    if (result.status == WriteStatus::Written)
        return true;
    state.RunCancelled = 1;
    if (result.status == WriteStatus::Failed)
        host.ShowMessage(SaveFailedText(result.path, result.reason), RunMessageIcon::Critical,
                         kSaveFailedTitle);
    return false;
}

// The folder the engine runs in (its report and echo are bare names).
std::string RunFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// Waits for the engine's run to end: its progress 100, or 0 with an error code. The result is
// 100 for success, else 100 plus the code.
int PollRun(RunHost& host, plat::IEngine& engine) {
    int p = 1;
    while (p < 100) {
        p = engine.Kelv_getProgress();
        if (p == 0) {
            const int e = engine.Kelv_getLastError();
            if (e != 0)
                p = e + 100;
        }
        host.DoEvents(kPollWaitMilliseconds);
    }
    return p;
}

} // namespace

void RunSimulation(RunHost& host, ModelVariables& m, RunState& state) {
    if (state.Active)
        return;
    const ActiveRun active(host, state);
    host.DoEvents(0);
    state.RunCancelled = 0;
    state.Finished = false;

    const bool unnamed = IsUnnamedModel(m.InFile);
    host.CollectParameters();
    if (const std::optional<std::string> problem = host.RunInputProblem()) {
        state.RunCancelled = 1;
        host.ShowMessage(*problem, RunMessageIcon::Exclamation, "");
        return;
    }
    if (unnamed)
        m.InFile = "temp.inp";
    if (!WriteForRun(host, state))
        return;
    // After the writer, which may have taken a new name from its save dialog.
    const std::string base = unnamed ? std::string("temp") : StripExtension(m.InFile);
    m.OutFile = base + ".prn";
    host.ShowOutFile(m.OutFile);
    // Said before the engine is asked, which could only say that it cannot open the file.
    if (const std::optional<std::string> problem = RunPathProblem(m.InFile, m.OutFile, m.File3D)) {
        state.RunCancelled = 1;
        host.ShowMessage(*problem, RunMessageIcon::Exclamation, "");
        return;
    }

    plat::IEngine* engine = nullptr;
    try {
        engine = &host.Engine();
    } catch (const plat::EngineLoadError& e) {
        state.RunCancelled = 1;
        host.ShowMessage(std::string(kEngineMissingText) + "\r" + e.what(), RunMessageIcon::Critical, "");
        return;
    }

    host.ShowWaitWindow();
    host.DoEvents(0);
    // The file just written, under its own name: its extension need not be ".inp".
    if (engine->Kelv_start(m.InFile, m.OutFile, m.File3D) != 0) {
        host.UnloadWaitWindow();
        state.RunCancelled = 1;
        host.ShowMessage(kEngineBusyText, RunMessageIcon::Exclamation, "");
        return;
    }
    const int p = PollRun(host, *engine);
    host.UnloadWaitWindow();
    state.Finished = p == 100;
    if (state.Finished) {
        host.HideChangedMarker();
        // The plot file now holds this run: it is drawn as this run, whatever is chosen later. A run
        // that did not finish leaves the file, and so its record, as they were.
        KeepPlotRun(m, {m.OutFile, m.FlightType, m.XAxisVar, m.YAxisVar, m.PlotSettings.PlotXUnit});
    } else
        host.ShowMessage(EngineErrorMessage(p - 100, host.EngineReport(), RunFolder()),
                         RunMessageIcon::Exclamation, "");
    host.ShowOutFile(m.OutFile);
    m.RunStatus = 1;
}

namespace {

std::string BatchBase(const std::string& inFile) {
    return IsUnnamedModel(inFile) ? std::string("temp") : StripExtension(inFile);
}

} // namespace

std::string BatchParamFile(const std::string& inFile, int i) {
    return BatchBase(inFile) + "_" + std::to_string(i) + ".inp";
}

void RunBatch(RunHost& host, ModelVariables& m, RunState& state, const std::string& checks,
              const std::function<void()>& validateTheodolite) {
    if (state.Active)
        return;
    const std::string batchName = m.InFile;
    const std::uint8_t startY = m.YAxisVar;
    for (int i = 1; i <= kOutputCount && i <= static_cast<int>(checks.size()); ++i) {
        if (checks[static_cast<std::size_t>(i - 1)] != '1')
            continue;
        m.InFile = BatchParamFile(batchName, i);
        m.YAxisVar = static_cast<std::uint8_t>(i);
        if (validateTheodolite)
            validateTheodolite();
        RunSimulation(host, m, state);
        if (state.RunCancelled == 1)
            break;
    }
    m.InFile = batchName;
    m.YAxisVar = startY;
    m.OutFile = BatchBase(batchName) + ".prn";
    host.ShowOutFile(m.OutFile);
}

std::string ReadEngineReport(const std::filesystem::path& file) {
    return plat::ReadRegularFile(file).bytes;
}

} // namespace shell
