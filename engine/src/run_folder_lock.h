#ifndef KELVD_RUN_FOLDER_LOCK_H
#define KELVD_RUN_FOLDER_LOCK_H

namespace kelvd {

// The lock file of a folder's run files ("FORT7", "FORT10"): hidden, never removed (a removed lock
// file would let two runs lock two different files of one name).
inline constexpr const char* kRunLockName = ".kelvd-run.lock";

// Holds the current directory's run files for as long as it lives: an exclusive advisory lock on its
// lock file, seen by every run in any process, container or machine that shares the folder (where its
// file system shares locks). A folder where the lock file cannot be made or locked is run in unlocked,
// as before there was one: only another run's lock refuses a run.
class RunFolderLock {
public:
    RunFolderLock();
    ~RunFolderLock();
    RunFolderLock(const RunFolderLock&) = delete;
    RunFolderLock& operator=(const RunFolderLock&) = delete;

    // False when another run holds the folder.
    bool held() const { return !busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

} // namespace kelvd

#endif
