#include "run_files.h"

#include "leftover_rows.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvd {

void RunPath::assign(const char* path) {
    text.fill('\0');
    usable = false;
    tooLong = false;
    if (!path)
        return;
    const size_t n = strnlen(path, text.size());
    tooLong = n >= text.size();
    if (tooLong)
        return;
    std::memcpy(text.data(), path, n);
    usable = true;
}

namespace {

// The system's reason for errno error, in capitals as the report writes.
std::string reasonOf(int error) {
    std::string text = std::generic_category().message(error);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

RunFiles::~RunFiles() {
    CLOSFL(*this);
}

void RunFiles::write(Index file, const std::string& text) {
    std::FILE* stream = f[file];
    if (text.empty() || !stream)
        return;
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() && out[file].error == 0)
        out[file].error = errno != 0 ? errno : EIO;
    touchStaged();
    if (file != kReport)
        return;
    // lastReportLine_ is the last whole line; what follows it unterminated waits in reportRest_.
    reportRest_ += text;
    const size_t end = reportRest_.rfind('\n');
    if (end == std::string::npos)
        return;
    const size_t before = end == 0 ? std::string::npos : reportRest_.rfind('\n', end - 1);
    const size_t begin = before == std::string::npos ? 0 : before + 1;
    lastReportLine_ = reportRest_.substr(begin, end - begin);
    if (!lastReportLine_.empty() && lastReportLine_.back() == '\r')
        lastReportLine_.pop_back();
    reportRest_.erase(0, end + 1);
}

void RunFiles::forgetReport() {
    lastReportLine_.clear();
    reportRest_.clear();
}

void RunFiles::touchStaged() {
    const auto now = std::chrono::steady_clock::now();
    if (now - touched_ < kTouchEvery)
        return;
    touched_ = now;
    for (const int i : {kPlot, kReport, kEcho})
        if (f[i] && !out[i].staged.empty())
            futimens(fileno(f[i]), nullptr);
}

std::string RunFiles::reason(Index file) const {
    return reasonOf(out[file].error != 0 ? out[file].error : EIO);
}

namespace {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool valid = false;
    bool operator==(const FileId& o) const { return valid && o.valid && dev == o.dev && ino == o.ino; }
};

FileId idOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, true};
}

FileId idOfPath(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 ? idOf(st) : FileId{};
}

// A run file opened without ever blocking (a named pipe without a writer or reader would hold the run
// thread in its open for good, out of reach of Kelv_stop). An output is opened only to be checked.
struct PendingFile {
    int fd = -1;
    FileId id;
};

// Opens name for reading or writing and keeps it only when it is a regular file; an output that does
// not exist is taken as a new one (fd -1). Returns false, with the reason, when it cannot be opened or
// is no regular file.
bool openPending(const char* name, bool writes, PendingFile& p, std::string& why) {
    p.fd = ::open(name, (writes ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (p.fd < 0 && writes && errno == ENOENT)
        return true;
    struct stat st;
    if (p.fd < 0 || fstat(p.fd, &st) != 0) {
        why = reasonOf(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "IT IS NO REGULAR FILE";
        return false;
    }
    p.id = idOf(st);
    return true;
}

// Makes the checked input block again, as a stream's file does, and turns it into the run's stream. On
// failure, or when refused, it is closed.
std::FILE* inputStream(PendingFile& p, bool accepted) {
    if (accepted && p.fd >= 0) {
        const int fl = fcntl(p.fd, F_GETFL);
        std::FILE* f = fl >= 0 && fcntl(p.fd, F_SETFL, fl & ~O_NONBLOCK) == 0 ? fdopen(p.fd, "rb") : nullptr;
        if (f)
            return f;
    }
    if (p.fd >= 0)
        ::close(p.fd);
    return nullptr;
}

// As many symbolic links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// The name of the file that path leads to through the symbolic links it is, if any (the file need not
// exist). Empty, with errno set, when a link cannot be read or the links go round.
std::string finalName(std::string path) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(st.st_mode))
            return path;
        char link[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n < 0 || static_cast<size_t>(n) >= sizeof link) {
            errno = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        // A relative link is relative to the folder the link is in.
        const size_t slash = path.rfind('/');
        path = (link[0] == '/' || slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
               std::string(link, static_cast<size_t>(n));
    }
    errno = ELOOP;
    return {};
}

// The folder of a final name as the start of a path: "" for the current directory, else up to its last
// '/'.
std::string folderOf(const std::string& target) {
    return target.substr(0, target.rfind('/') + 1);
}

// Whether two final names are one entry: the same name in the same folder.
bool sameEntry(const std::string& a, const std::string& b) {
    const std::string folderA = folderOf(a), folderB = folderOf(b);
    return a.substr(folderA.size()) == b.substr(folderB.size()) &&
           idOfPath(folderA.empty() ? "." : folderA.c_str()) ==
               idOfPath(folderB.empty() ? "." : folderB.c_str());
}

// Stages the output file i in its target's folder: a new file with the mode of the one it replaces
// (checked, when it exists; it is not written). Staged files that killed runs abandoned there are
// removed first. On failure files.refusal says why.
bool stageOutput(RunFiles& files, int i, const char* name, const PendingFile& p) {
    RunFiles::Output& out = files.out[static_cast<size_t>(i)];
    struct stat st {};
    out.target = finalName(name);
    if (out.target.empty() || (p.fd >= 0 && fstat(p.fd, &st) != 0)) {
        files.refusal = reasonOf(errno);
        return false;
    }
    if (p.fd >= 0)
        out.mode = st.st_mode & 07777;
    const std::string folder = folderOf(out.target);
    RemoveAbandonedFiles(folder);
    const int fd = CreateStagedFile(folder, out.mode, out.staged);
    std::FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) {
        files.refusal = reasonOf(errno);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(out.staged.c_str());
        }
        out.staged.clear();
        return false;
    }
    if (i == RunFiles::kReport || i == RunFiles::kEcho) {
        auto& buffer = files.buffers[static_cast<size_t>(i - RunFiles::kReport)];
        std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    }
    files.f[static_cast<size_t>(i)] = f;
    return true;
}

// The names of the files OPENFL tells apart, for a refusal.
constexpr const char* kOtherFile[5] = {"IT IS ALSO THE PARAMETER FILE", "IT IS ALSO THE PLOT FILE",
                                       "IT IS ALSO THE 3D GROUND FILE", "IT IS ALSO THE REPORT FILE FORT7",
                                       "IT IS ALSO THE ECHO FILE FORT10"};

} // namespace

int OPENFL(RunFiles& files, const RunPaths& paths) {
    struct Entry {
        const char* name;
        bool writes;
    };
    const RunPath* given[3] = {&paths.in, &paths.plot, &paths.ground};
    const Entry entries[5] = {
        {paths.in.usable ? paths.in.text.data() : nullptr, false},
        {paths.plot.usable ? paths.plot.text.data() : nullptr, true},
        {paths.ground.usable ? paths.ground.text.data() : nullptr, false},
        {kReportName, true},
        {kEchoName, true},
    };
    // A written file must be none of the other run files, whatever path or link names it: an input
    // would be replaced, and two outputs would take each other's place. Each is compared with the files
    // opened before it; the plot file, opened before the ground file, the report and the echo, also
    // with those by their names.
    FileId ids[5];
    for (int i = 0; i < 5; ++i) {
        const char* name = entries[i].name;
        if (!name || !name[0]) {
            files.refusal =
                i < 3 && given[i]->tooLong ? "ITS NAME IS LONGER THAN 255 CHARACTERS" : "NO NAME WAS GIVEN";
            return i + 1;
        }
        PendingFile p;
        bool accepted = openPending(name, entries[i].writes, p, files.refusal);
        if (accepted && entries[i].writes) {
            for (int j = 0; j < (i == RunFiles::kPlot ? 5 : i); ++j) {
                if (j == i)
                    continue;
                const FileId other =
                    j < i ? ids[j] : (entries[j].name ? idOfPath(entries[j].name) : FileId{});
                if (p.id == other) {
                    accepted = false;
                    files.refusal = kOtherFile[j];
                }
            }
        }
        if (!entries[i].writes) {
            files.f[static_cast<size_t>(i)] = inputStream(p, accepted);
        } else {
            accepted = accepted && stageOutput(files, i, name, p);
            if (p.fd >= 0)
                ::close(p.fd);
        }
        if (!accepted)
            return i + 1;
        ids[i] = p.id;
    }
    // A plot file that does not exist can be "FORT7" or "FORT10" only under a name that does not exist
    // either.
    for (const int j : {RunFiles::kReport, RunFiles::kEcho})
        if (sameEntry(files.out[RunFiles::kPlot].target, files.out[static_cast<size_t>(j)].target)) {
            files.refusal = kOtherFile[j];
            return RunFiles::kPlot + 1;
        }
    return 0;
}

bool OpenReportAlone(RunFiles& files, const RunPaths& paths) {
    for (const RunFiles::Index i : {RunFiles::kPlot, RunFiles::kReport, RunFiles::kEcho})
        DropOutput(files, i);
    files.forgetReport();
    PendingFile p;
    std::string why;
    bool accepted = openPending(kReportName, true, p, why);
    // A report not there yet is refused under another run file's name too (the plot file, new as well).
    const std::string report = finalName(kReportName);
    for (const RunPath* other : {&paths.in, &paths.plot, &paths.ground})
        if (other->usable && (p.id == idOfPath(other->text.data()) ||
                              (p.fd < 0 && sameEntry(report, finalName(other->text.data())))))
            accepted = false;
    accepted = accepted && stageOutput(files, RunFiles::kReport, kReportName, p);
    if (p.fd >= 0)
        ::close(p.fd);
    return accepted;
}

bool SyncOutput(RunFiles& files, RunFiles::Index file) {
    std::FILE* f = files.f[file];
    RunFiles::Output& out = files.out[file];
    if (!f || out.staged.empty())
        return true;
    if (out.error == 0 && (std::fflush(f) != 0 || fsync(fileno(f)) != 0))
        out.error = errno;
    return out.error == 0;
}

bool PlaceOutput(RunFiles& files, RunFiles::Index file) {
    RunFiles::Output& out = files.out[file];
    if (!files.f[file] || out.staged.empty())
        return true;
    if (std::rename(out.staged.c_str(), out.target.c_str()) != 0) {
        out.error = errno;
        DropOutput(files, file);
        return false;
    }
    out.staged.clear();
    return true;
}

void DropOutput(RunFiles& files, RunFiles::Index file) {
    RunFiles::Output& out = files.out[file];
    if (out.staged.empty())
        return;
    if (std::FILE* f = files.f[file])
        std::fclose(f);
    files.f[file] = nullptr;
    ::unlink(out.staged.c_str());
    out.staged.clear();
}

bool RestageReport(RunFiles& files) {
    for (const RunFiles::Index i : {RunFiles::kPlot, RunFiles::kReport, RunFiles::kEcho})
        DropOutput(files, i);
    files.forgetReport();
    RunFiles::Output& report = files.out[RunFiles::kReport];
    report.error = 0;
    const int fd = CreateStagedFile(folderOf(report.target), report.mode, report.staged);
    std::FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (f) {
        files.f[RunFiles::kReport] = f;
        return true;
    }
    if (fd >= 0) {
        ::close(fd);
        ::unlink(report.staged.c_str());
    }
    report.staged.clear();
    return false;
}

void CLOSFL(RunFiles& files) {
    for (size_t i = 0; i < files.f.size(); ++i) {
        if (!files.out[i].staged.empty()) {
            DropOutput(files, static_cast<RunFiles::Index>(i));
        } else if (std::FILE* file = files.f[i]) {
            std::fclose(file);
        }
        files.f[i] = nullptr;
    }
}

} // namespace kelvd
