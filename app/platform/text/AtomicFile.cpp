#include "platform/text/AtomicFile.h"

#include "platform/text/LeftoverTemporaries.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryNameAttempts = 100;

FileWriteResult Failure(int error) {
    return {false, std::generic_category().message(error)};
}

// Follows the symbolic links that path is, if any, to the name of the file they lead to (which may
// not exist yet). 0, or the errno of the failure.
int ResolveLinks(fs::path& path) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return error.value();
        // A relative link is relative to the folder the link is in; an absolute one replaces it.
        path = path.parent_path() / next;
    }
    return ELOOP;
}

// The folder a file is in: "." for a name without one.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string NextTemporaryName() {
    static std::atomic<unsigned> serial{0};
    return TemporaryFileName(::getpid(), serial++);
}

// Takes the lock that tells clean-up the file is in use, waiting out a clean-up that holds it for its
// checks. A file system without locks leaves the file's age to guard it.
void Lock(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// A new, empty file in folder under a short name no other writer uses, created with mode (less the
// umask) and locked; its descriptor, or -1 with errno set.
int CreateTemporary(const fs::path& folder, fs::path& temp, mode_t mode) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temp = folder / NextTemporaryName();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            Lock(fd);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A second name for the file at target in its folder, opened and locked so that clean-up leaves it;
// false with errno set when the file system gives none (or there is no file).
bool LinkAside(const fs::path& target, fs::path& aside, int& fd) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        aside = FolderOf(target) / NextTemporaryName();
        if (::link(target.c_str(), aside.c_str()) == 0) {
            fd = ::open(aside.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd < 0 && errno == EACCES)
                fd = ::open(aside.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd >= 0)
                Lock(fd);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Gives the new file the old one's owner and group. Only a privileged writer can give a file away,
// and only a member can pass on a group; what the system refuses stays the writer's own.
bool KeepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Fills the temporary file and flushes it to disk. It takes the old file's owner and mode before its
// first byte, so that no one the old file kept out can read the new bytes; the set-id bits, which a
// write clears, go on after the bytes. 0, or the errno of the first failure.
int Fill(int fd, std::string_view bytes, const struct stat* old) {
    if (old != nullptr) {
        KeepOwner(fd, *old);
        if (::fchmod(fd, old->st_mode & 0777) != 0)
            return errno;
    }
    if (const int error = WriteAll(fd, bytes))
        return error;
    if (old != nullptr && (old->st_mode & 07000) != 0 && ::fchmod(fd, old->st_mode & 07777) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Flushes the folder, so that the rename survives a crash. A folder the writer cannot open for
// reading, or a file system that does not flush folders (EINVAL), leaves nothing to do.
int SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// Follows target's links and checks what lies under the name: nothing, or a regular file the writer
// may write (then its status is in old).
FileWriteResult CheckTarget(fs::path& target, struct stat& old, bool& exists) {
    if (const int error = ResolveLinks(target))
        return Failure(error);
    if (!target.has_filename())
        return Failure(target.empty() ? ENOENT : EISDIR);
    exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return Failure(errno);
    if (exists && S_ISDIR(old.st_mode))
        return Failure(EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return {false, "Not a regular file"};
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Failure(errno);
    return {true, {}};
}

// Why the new file could not be made beside target. A folder the writer may not write is named:
// the file itself may well be writable, but a safe save needs the folder.
FileWriteResult CreateFailure(int error, const fs::path& target) {
    if (error != EACCES && error != EPERM && error != EROFS)
        return Failure(error);
    std::error_code ignored;
    const fs::path folder = fs::absolute(target, ignored).lexically_normal().parent_path();
    return {false, "The folder " + folder.string() + " cannot be written (" +
                       std::generic_category().message(error) +
                       "), and a save writes the new file there before it replaces the old one."};
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void Close(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    StagedFile file(path, bytes);
    return file.PutInPlace();
}

PlacedFiles PutInPlaceTogether(std::span<StagedFile* const> files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->Staged())
            return {files[i]->Staged(), i, {}};
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileWriteResult renamed = files[i]->Rename(true);
        if (renamed)
            continue;
        PlacedFiles placed{renamed, i, {}};
        for (std::size_t j = 0; j < i; ++j) {
            if (!files[j]->PutBack())
                placed.changed.push_back(j);
            files[j]->Finish();
        }
        return placed;
    }
    PlacedFiles placed{{true, {}}, 0, {}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileWriteResult finished = files[i]->Finish();
        if (!finished && placed) {
            // The renames stand; only their flush failed.
            placed = {finished, i, {}};
            for (std::size_t j = 0; j < files.size(); ++j)
                placed.changed.push_back(j);
        }
    }
    return placed;
}

StagedFile::StagedFile(const std::filesystem::path& path, std::string_view bytes) : target_(path) {
    struct stat old {};
    bool exists = false;
    staged_ = CheckTarget(target_, old, exists);
    if (!staged_)
        return;
    const fs::path folder = FolderOf(target_);
    // Owner only until the old file's mode is on: a new file takes 0666 less the umask at once.
    fd_ = CreateTemporary(folder, temp_, exists ? 0600 : 0666);
    if (fd_ < 0) {
        staged_ = CreateFailure(errno, target_);
        temp_.clear();
        return;
    }
    // The new file's times are the file system's own clock, whatever machine holds the folder.
    if (struct stat own{}; ::fstat(fd_, &own) == 0)
        RemoveLeftoverTemporaries(folder, own.st_ctim);
    if (const int error = Fill(fd_, bytes, exists ? &old : nullptr)) {
        ::unlink(temp_.c_str());
        temp_.clear();
        Close(fd_);
        staged_ = Failure(error);
    }
}

StagedFile::~StagedFile() {
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    if (!aside_.empty())
        ::unlink(aside_.c_str());
    Release();
}

void StagedFile::Release() {
    Close(fd_);
    Close(asideFd_);
}

FileWriteResult StagedFile::Rename(bool keepOld) {
    if (!staged_)
        return staged_;
    if (temp_.empty())
        return {true, {}}; // put in place already
    if (keepOld && !LinkAside(target_, aside_, asideFd_)) {
        created_ = errno == ENOENT;
        aside_.clear();
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno; // the temporary file goes with the object
        if (!aside_.empty())
            ::unlink(aside_.c_str());
        aside_.clear();
        Close(asideFd_);
        created_ = false;
        return Failure(error);
    }
    temp_.clear();
    return {true, {}};
}

bool StagedFile::PutBack() {
    bool back = false;
    if (!aside_.empty()) {
        back = ::rename(aside_.c_str(), target_.c_str()) == 0;
        if (back)
            aside_.clear();
    } else if (created_) {
        // Only the file this object made: whatever another writer has put there since stays.
        struct stat own {};
        struct stat named {};
        back = ::fstat(fd_, &own) == 0 && ::lstat(target_.c_str(), &named) == 0 && SameFile(own, named) &&
               ::unlink(target_.c_str()) == 0;
    }
    created_ = false;
    return back;
}

FileWriteResult StagedFile::Finish() {
    if (!aside_.empty())
        ::unlink(aside_.c_str());
    aside_.clear();
    Release();
    if (const int folderError = SyncFolder(FolderOf(target_)))
        return Failure(folderError);
    return {true, {}};
}

FileWriteResult StagedFile::PutInPlace() {
    const FileWriteResult renamed = Rename(false);
    if (!renamed)
        return renamed;
    return Finish();
}

} // namespace plat
