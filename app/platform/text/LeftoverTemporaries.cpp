#include "platform/text/LeftoverTemporaries.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr std::string_view kPrefix = ".pellon-";
constexpr std::string_view kSuffix = ".tmp";

// A whole decimal number as std::to_string writes it (no sign, no leading zero), at most max.
bool ReadNumber(std::string_view digits, unsigned long long max, unsigned long long& value) {
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1))
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value <= max;
}

// The process id in a temporary file's name; 0 when the name is not exactly of the pattern.
pid_t TemporaryFilePid(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return 0;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = name.find('-');
    unsigned long long pid = 0, serial = 0;
    if (dash == std::string_view::npos || !ReadNumber(name.substr(0, dash), INT_MAX, pid) ||
        !ReadNumber(name.substr(dash + 1), UINT_MAX, serial))
        return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

std::string TemporaryFileName(pid_t pid, unsigned serial) {
    return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(serial) + std::string(kSuffix);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const pid_t own = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = TemporaryFilePid(entry->d_name);
        // Only a process that does not exist at all: one of another user (EPERM) may still be saving.
        if (pid <= 0 || pid == own || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        // unlinkat without AT_REMOVEDIR removes the entry itself and refuses a folder.
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace plat
