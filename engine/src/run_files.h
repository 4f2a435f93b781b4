#ifndef KELVD_RUN_FILES_H
#define KELVD_RUN_FILES_H

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kelvd {

// A path handed to a run: at most 255 bytes. A null or longer path is kept as unusable, so that the run
// fails with that file's code instead of opening a file under a cut name.
struct RunPath {
    std::array<char, 256> text{};
    bool usable = false;
    bool tooLong = false;

    void assign(const char* path);
};

struct RunPaths {
    RunPath in, plot, ground;
};

// The five run files in table order: parameter file, plot file, 3D ground file, "FORT7", "FORT10".
// Owned by one run; a closed file's handle is cleared, so nothing is ever closed twice.
//
// The three outputs are written to staged files beside them (StagedFileName, locked while written),
// which take their places only at the run's end (PlaceOutput): a run that is killed, or cannot write
// one of them whole, leaves the earlier files as they were, and none where there was none.
struct RunFiles {
    enum Index { kCards = 0, kPlot = 1, kGround = 2, kReport = 3, kEcho = 4 };
    std::array<std::FILE*, 5> f{};

    // An output: the file it is to be (a symbolic link's target), the staged file written in its
    // folder, the mode of the file it replaces (none for a new file, which gets the umask's), and the
    // first system error met writing it (0 none).
    struct Output {
        std::string target, staged;
        std::optional<unsigned> mode;
        int error = 0;
    };
    std::array<Output, 5> out;
    // Why the file that OPENFL refused cannot be used: the system's reason or the run's own, in capitals
    // for the report.
    std::string refusal;

    RunFiles() = default;
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    ~RunFiles();

    // Writes text as it is (line ends already CR LF) to an open output.
    void write(Index file, const std::string& text);
    // The last whole line written to the report ("" before any).
    const std::string& lastReportLine() const { return lastReportLine_; }
    // The reason, in capitals, of the error met writing an output.
    std::string reason(Index file) const;

    // The report's and the echo's stream buffers: the run thread that writes them shares the cores with
    // the helpers, and a report of hundreds of kilobytes written in pieces of a few takes it hundreds of
    // calls.
    std::array<std::array<char, 1 << 16>, 2> buffers;

private:
    friend bool RestageReport(RunFiles& files);
    friend bool OpenReportAlone(RunFiles& files, const RunPaths& paths);
    void forgetReport();
    // Keeps the staged files' times recent on file systems where their locks are not seen by all.
    void touchStaged();

    std::string lastReportLine_, reportRest_;
    std::chrono::steady_clock::time_point touched_ = std::chrono::steady_clock::now();
};

// The report and the echo: bare names, so in the current directory.
inline constexpr const char* kReportName = "FORT7";
inline constexpr const char* kEchoName = "FORT10";

// Opens the five files in table order; returns 0, or the number (1..5) of the first that fails (the
// files opened before it stay open). Only regular files are taken (an output may also be a new file),
// and no open ever waits (a named pipe fails at once). An output fails, untouched, when it is one of
// the other run files under another name or link (an input, or the plot file as "FORT7" or "FORT10").
// Each output is staged in its target's folder, where staged files that killed runs abandoned are
// removed first. When "FORT10" is refused, the report is left staged and empty, for the refusal line.
// files.refusal says why the file was refused.
int OPENFL(RunFiles& files, const RunPaths& paths);

// After OPENFL refused the plot file or the 3D ground file: what OPENFL staged is dropped, then "FORT7"
// checked against the other run files by their names (a refused file stays untouched) and staged
// afresh, so that the run can say why; "FORT10" is left as it was. Returns whether "FORT7" can be
// written.
bool OpenReportAlone(RunFiles& files, const RunPaths& paths);

// The output's staged file flushed and synced; false (its error kept) when not all of it could be
// written. An output that is not open has nothing to write.
bool SyncOutput(RunFiles& files, RunFiles::Index file);

// The synced output's staged file renamed over its target; false (its error kept) when it cannot be.
bool PlaceOutput(RunFiles& files, RunFiles::Index file);

// The output's staged file closed and removed: its target stays as it was.
void DropOutput(RunFiles& files, RunFiles::Index file);

// Every output not yet in place dropped, then the report staged afresh and empty, for a line that says
// why its own text could not be written. Returns whether it can be written.
bool RestageReport(RunFiles& files);

// Closes every open file in table order and clears its handle; staged files not put in place are
// removed.
void CLOSFL(RunFiles& files);

} // namespace kelvd

#endif
