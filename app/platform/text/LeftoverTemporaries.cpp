#include "platform/text/LeftoverTemporaries.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr std::string_view kPrefix = ".pellon-";
constexpr std::string_view kSuffix = ".tmp";

// A whole decimal number as std::to_string writes it (no sign, no leading zero), at most max.
bool ReadNumber(std::string_view digits, unsigned long long max) {
    unsigned long long value = 0;
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1))
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value <= max;
}

// Whether the name is exactly of TemporaryFileName's pattern.
bool IsTemporaryFileName(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return false;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && ReadNumber(name.substr(0, dash), INT_MAX) &&
           ReadNumber(name.substr(dash + 1), UINT_MAX);
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether neither the data nor the status (a chmod, a new link, a rename) changed after the limit.
bool QuietSince(const struct stat& st, const timespec& limit) {
    return Before(st.st_mtim, limit) && Before(st.st_ctim, limit);
}

// Removes one regular temporary file when its lock can be taken and it has been quiet: the lock is
// held over the last checks and the unlink, so no writer can take the file up in between, and the
// name must still be the file that was checked.
void RemoveIfAbandoned(int dirFd, const char* name, const timespec& limit) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::openat(dirFd, name, O_RDONLY | kFlags);
    // A staged file carries its target's mode, which may let its owner write it but not read it.
    if (fd < 0 && errno == EACCES)
        fd = ::openat(dirFd, name, O_WRONLY | kFlags);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        QuietSince(opened, limit) && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlinkat(dirFd, name, 0);
    ::close(fd);
}

} // namespace

std::string TemporaryFileName(pid_t pid, unsigned serial) {
    return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(serial) + std::string(kSuffix);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const timespec& now) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const timespec limit{now.tv_sec - std::chrono::seconds(kAbandonedAfter).count(), now.tv_nsec};
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryFileName(entry->d_name))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode))
            RemoveIfAbandoned(::dirfd(dir), entry->d_name, limit);
        else if (S_ISLNK(st.st_mode) && QuietSince(st, limit))
            ::unlinkat(::dirfd(dir), entry->d_name, 0); // the link itself, never what it leads to
    }
    ::closedir(dir);
}

} // namespace plat
