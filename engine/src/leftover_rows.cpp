#include "leftover_rows.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace kelvd {

namespace {

constexpr std::string_view kPrefix = ".kelvd-";
constexpr std::string_view kSuffix = ".prn";

// A whole decimal number as std::to_string writes it (no sign, no leading zero), within max.
bool readNumber(std::string_view digits, unsigned long long max, unsigned long long& value) {
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1))
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value <= max;
}

// The process id in a name of the rows file pattern; 0 when the name is not exactly of it.
pid_t rowsFilePid(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return 0;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const size_t dash = name.find('-');
    unsigned long long pid = 0, serial = 0;
    if (dash == std::string_view::npos || !readNumber(name.substr(0, dash), INT_MAX, pid) ||
        !readNumber(name.substr(dash + 1), UINT_MAX, serial))
        return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

std::string RowsFileName(pid_t pid, unsigned serial) {
    return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(serial) + std::string(kSuffix);
}

void RemoveLeftoverRows(const std::string& folder) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const pid_t own = getpid();
    while (const dirent* entry = readdir(dir)) {
        const pid_t pid = rowsFilePid(entry->d_name);
        // Only a process that does not exist at all: one of another user (EPERM) may still be writing.
        if (pid <= 0 || pid == own || kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        // unlinkat without AT_REMOVEDIR removes the entry itself and refuses a folder.
        unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

} // namespace kelvd
