#include "simrun.h"

#include "card_reader.h"
#include "computable_check.h"
#include "error_codes.h"
#include "flight_points.h"
#include "ground_file.h"
#include "report_header.h"
#include "run_folder_lock.h"
#include "text_format.h"

#include <exception>

namespace kelvd {

namespace {

// The last report line of a run that fails without a line of its own for its code (an unreadable card,
// a too large ground file, the point limit, a GTD plate or a field point says its own).
struct ReasonLine {
    int code;
    const char* line;
};
constexpr ReasonLine kReasonLines[] = {
    {errors::kStopped, "  RUN STOPPED ON REQUEST\n"},
    {errors::kCard, "  NO FIELD COMPUTED: A FIELD POINT HAS NO FINITE FIELD\n"},
    {errors::kBadGroundFile,
     "  RUN REFUSED: THE 3D GROUND FILE DOES NOT GIVE TWO COUNTS OF AT LEAST 1 AND X, Y, Z OF EVERY NODE\n"},
    {errors::kThreadStart, "  RUN REFUSED: THE RUN RAN OUT OF MEMORY\n"},
};

void writeReason(RunFiles& files, int code) {
    for (const ReasonLine& r : kReasonLines)
        if (r.code == code) {
            std::string line;
            Appendf(line, "%s", r.line);
            files.write(RunFiles::kReport, line);
        }
}

// The name given for a run file as the report shows it: quoted, a character that would break the line
// shown as '?'; nothing for a name that is not there.
std::string shownName(const RunPath& path) {
    if (!path.usable || !path.text[0])
        return {};
    std::string name = " \"";
    for (const char* c = path.text.data(); *c; ++c)
        name += static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f ? '?' : *c;
    return name + "\"";
}

// Why the plot file or the 3D ground file was refused by OPENFL, or the plot rows could not be put in
// place: the file's name and the reason.
void writeFileReason(RunFiles& files, const RunPaths& paths, int code, const std::string& reason,
                     bool opening) {
    const bool plot = code == errors::kFileBase + 1 + RunFiles::kPlot;
    std::string line;
    Appendf(line, "  RUN REFUSED: THE %s%s CANNOT BE %s: %s%s\n", plot ? "PLOT FILE" : "3D GROUND FILE",
            shownName(plot ? paths.plot : paths.ground).c_str(), opening ? "OPENED" : "WRITTEN",
            reason.c_str(), opening ? "" : "; THE EARLIER ONE IS KEPT");
    files.write(RunFiles::kReport, line);
}

// The ground file's refusal: its cut count beyond the profile's capacity (errors::kCard), or malformed.
void writeGroundReason(RunFiles& files, int code) {
    if (code != errors::kCard) {
        writeReason(files, code);
        return;
    }
    std::FILE* file = files.f[RunFiles::kGround];
    long long nodes = 0, cuts = 0;
    std::string written, cutsWritten;
    std::rewind(file);
    if (!ReadCount(file, nodes, written) || !ReadCount(file, cuts, cutsWritten))
        cuts = 0;
    std::string line;
    Appendf(line, "  RUN REFUSED: THE 3D GROUND FILE HAS %s CUTS; THE ENGINE READS AT MOST %d\n",
            ShownCount(cuts, cutsWritten).c_str(), limits::kMaxGroundCuts);
    files.write(RunFiles::kReport, line);
}

int runOpenFiles(RunFiles& files, PointHelpers& helpers, RunControl& control) {
    RunInputs in{};
    std::string echo, reason;
    const int cards = ReadCards(files.f[RunFiles::kCards], in, echo, &reason);
    files.write(RunFiles::kEcho, echo);
    if (cards != 0) {
        files.write(RunFiles::kReport, reason);
        return cards;
    }

    std::string header;
    ReportHeader(in, header);
    if (const int rc = CheckComputable(in, header)) {
        files.write(RunFiles::kReport, header);
        return rc;
    }
    if (in.NPTS > limits::kMaxPoints) {
        Appendf(header, "        TERMINATION DUE TO ITERATIONS EXCEEDING 250 TO");
        Appendf(header, " BE PERFORMED IN DO-LOOP 200\n");
        files.write(RunFiles::kReport, header);
        return errors::kTooManyPoints;
    }
    files.write(RunFiles::kReport, header);

    std::vector<FlightPoint> points;
    if (const int rc = FlightPoints(in, points)) {
        std::string why;
        Appendf(why, "  NO FIELD COMPUTED: THE PATTERN CUT HAS A POINT WITHOUT A POSITION\n");
        files.write(RunFiles::kReport, why);
        return rc;
    }

    // Before the ground file is read, so that helpers started now come up while it is.
    helpers.reserve(control.threads, points.size());
    GroundData ground;
    if (in.profileFromGround)
        if (const int rc = LoadGround(files.f[RunFiles::kGround], ground)) {
            writeGroundReason(files, rc);
            return rc;
        }

    const int rc = helpers.run(in, ground, points, files, control);
    // A GTD plate and a field point at an antenna or on the ground have said why already.
    const bool told = rc == errors::kNotCoplanar ||
                      (rc == errors::kCard && files.lastReportLine().rfind("  FIELD POINT", 0) == 0);
    if (rc != 0 && !told)
        writeReason(files, rc);
    return rc;
}

// The run's end, whatever its code: the echo, the plot rows (of a finished run) and the report written
// whole and put in place, or each that cannot be left as it was, with the report saying why. A report
// that cannot be written whole leaves the plot file and the echo as they were, and becomes that one
// line where it can. Returns the run's code, or the code of the output that failed.
int finishOutputs(RunFiles& files, const RunPaths& paths, int code) {
    const bool echoWritten = SyncOutput(files, RunFiles::kEcho);
    const bool plotWritten = code != errors::kNone || SyncOutput(files, RunFiles::kPlot);
    bool reportWritten = SyncOutput(files, RunFiles::kReport);
    const auto refuseEcho = [&] {
        DropOutput(files, RunFiles::kEcho);
        std::string line;
        Appendf(line, "  RUN REFUSED: THE ECHO FILE FORT10 CANNOT BE WRITTEN: %s; THE EARLIER ONE IS KEPT\n",
                files.reason(RunFiles::kEcho).c_str());
        files.write(RunFiles::kReport, line);
        return errors::kFileBase + 1 + RunFiles::kEcho;
    };
    const auto refusePlot = [&] {
        DropOutput(files, RunFiles::kPlot);
        const int plotCode = errors::kFileBase + 1 + RunFiles::kPlot;
        writeFileReason(files, paths, plotCode, files.reason(RunFiles::kPlot), false);
        return plotCode;
    };
    if (reportWritten) {
        if (!echoWritten)
            code = refuseEcho();
        else if (!plotWritten)
            code = refusePlot();
        if (!echoWritten || !plotWritten)
            reportWritten = SyncOutput(files, RunFiles::kReport);
    }
    if (reportWritten) {
        if (echoWritten && !PlaceOutput(files, RunFiles::kEcho))
            code = refuseEcho();
        else if (code == errors::kNone && !PlaceOutput(files, RunFiles::kPlot))
            code = refusePlot();
        reportWritten = SyncOutput(files, RunFiles::kReport) && PlaceOutput(files, RunFiles::kReport);
    }
    if (reportWritten)
        return code;
    const std::string why = files.reason(RunFiles::kReport);
    if (RestageReport(files)) {
        std::string line;
        Appendf(line, "  RUN REFUSED: THE REPORT FILE FORT7 CANNOT BE WRITTEN WHOLE: %s\n", why.c_str());
        files.write(RunFiles::kReport, line);
        if (!SyncOutput(files, RunFiles::kReport) || !PlaceOutput(files, RunFiles::kReport))
            DropOutput(files, RunFiles::kReport);
    }
    return errors::kFileBase + 1 + RunFiles::kReport;
}

} // namespace

int SIMRUN(const RunPaths& paths, RunControl& control) {
    // Before any file is looked at: a run refused here has touched nothing of the other run's.
    const RunFolderLock folder;
    if (!folder.held())
        return errors::kFolderBusy;
    CLocaleScope locale;
    PointHelpers own;
    PointHelpers& helpers = control.helpers ? *control.helpers : own;
    RunFiles files;
    int opened = OPENFL(files, paths);
    if ((opened == RunFiles::kPlot + 1 || opened == RunFiles::kGround + 1) && OpenReportAlone(files, paths))
        writeFileReason(files, paths, opened + errors::kFileBase, files.refusal, true);
    if (opened == RunFiles::kEcho + 1) {
        std::string line;
        Appendf(line, "  RUN REFUSED: THE ECHO FILE FORT10 CANNOT BE CREATED\n");
        files.write(RunFiles::kReport, line);
    }
    int code = opened == 0 ? errors::kNone : opened + errors::kFileBase;
    if (opened == 0) {
        try {
            code = runOpenFiles(files, helpers, control);
        } catch (const std::exception&) {
            // Only resource exhaustion gets here.
            code = errors::kThreadStart;
            writeReason(files, code);
        }
    }
    code = finishOutputs(files, paths, code);
    CLOSFL(files);
    return code;
}

} // namespace kelvd
