#include "run_folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvd {

RunFolderLock::RunFolderLock() {
    // Opened read-only and readable by all whatever the umask, so that the lock file one user's run
    // made serves every user's runs: a lock needs no more.
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    fd_ = ::open(kRunLockName, flags | O_CREAT | O_EXCL, 0444);
    if (fd_ >= 0)
        fchmod(fd_, 0444);
    else if (errno == EEXIST)
        fd_ = ::open(kRunLockName, flags);
    if (fd_ < 0)
        return;
    int rc = 0;
    while ((rc = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    busy_ = rc != 0 && errno == EWOULDBLOCK;
}

RunFolderLock::~RunFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace kelvd
