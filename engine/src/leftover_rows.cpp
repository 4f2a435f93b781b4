#include "leftover_rows.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <ctime>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvd {

namespace {

constexpr std::string_view kPrefix = ".kelvd-";
constexpr std::string_view kSuffix = ".prn";

// A whole decimal number as std::to_string writes it (no sign, no leading zero), within max.
bool readNumber(std::string_view digits, unsigned long long max) {
    unsigned long long value = 0;
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1))
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value <= max;
}

// Whether name is exactly of StagedFileName's pattern.
bool isStagedName(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return false;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const size_t dash = name.find('-');
    return dash != std::string_view::npos && readNumber(name.substr(0, dash), INT_MAX) &&
           readNumber(name.substr(dash + 1), UINT_MAX);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Changed no later than kAbandonedAfter ago (a time ahead of this clock is recent).
bool oldEnough(const struct stat& st) {
    const auto age = std::chrono::seconds(std::time(nullptr) - st.st_mtim.tv_sec);
    return age >= kAbandonedAfter;
}

// Removes one staged entry of the folder when it is proven abandoned.
void removeIfAbandoned(int dir, const char* name) {
    struct stat seen;
    if (fstatat(dir, name, &seen, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISLNK(seen.st_mode)) {
        if (oldEnough(seen))
            unlinkat(dir, name, 0);
        return;
    }
    if (!S_ISREG(seen.st_mode))
        return;
    const int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Holding the writer's lock, the check and the removal are one step for every other writer and
    // cleaner: a cleaner that locked the file after another removed it finds the name gone or another
    // file's, and a writer locks its new file before it writes a byte.
    struct stat held, now;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && held.st_nlink > 0 && oldEnough(held) &&
        fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, now))
        unlinkat(dir, name, 0);
    ::close(fd);
}

} // namespace

std::string StagedFileName(pid_t pid, unsigned serial) {
    return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(serial) + std::string(kSuffix);
}

int CreateStagedFile(const std::string& folder, std::optional<mode_t> mode, std::string& path) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + StagedFileName(getpid(), serial++);
        // A process id is unique only within its PID namespace: a writer in another may hold the name.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                              mode ? *mode & 0777 : 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // A cleaner may hold the lock for a moment (it finds the file new and leaves it). Where the file
        // system has no locks the file is written unlocked, protected by its age alone.
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat own, named;
        const bool stillOurs =
            fstat(fd, &own) == 0 && stat(path.c_str(), &named) == 0 && sameFile(own, named);
        // The umask may have taken bits the file it replaces has.
        if (stillOurs && (!mode || fchmod(fd, *mode & 07777) == 0))
            return fd;
        const int error = errno;
        ::close(fd);
        if (stillOurs) {
            ::unlink(path.c_str());
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void RemoveAbandonedFiles(const std::string& folder) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir))
        if (isStagedName(entry->d_name))
            removeIfAbandoned(dirfd(dir), entry->d_name);
    closedir(dir);
}

} // namespace kelvd
