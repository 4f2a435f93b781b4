#ifndef TESTS_SUPPORT_OTHERUSER_H
#define TESTS_SUPPORT_OTHERUSER_H

// A test run as root (as CI runs) meets files as another user: while a FilesAsNobody lives, the
// calling thread alone is checked as the user nobody wherever it opens, creates or renames a file
// (its file-system ids change: setfsuid and setfsgid act on one thread, and root's file capabilities
// go with the id). With readAnything it may still search and read every folder and file, so that a
// test folder is reachable wherever the build lies, and only what it may write is nobody's; without,
// it reaches a file best from a folder opened before (openat). Run by another user, nothing changes:
// that user is no root already.

#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

inline constexpr uid_t kNobody = 65534;

class FilesAsNobody {
public:
    explicit FilesAsNobody(bool readAnything) : root_(::geteuid() == 0) {
        if (!root_)
            return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        if (!readAnything)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        ::syscall(SYS_capget, &header, data);
        data[0].effective |= 1U << CAP_DAC_READ_SEARCH;
        ::syscall(SYS_capset, &header, data);
    }
    ~FilesAsNobody() {
        if (!root_)
            return;
        // Back to 0, the file capabilities come back with the id.
        ::setfsuid(0);
        ::setfsgid(0);
    }
    FilesAsNobody(const FilesAsNobody&) = delete;
    FilesAsNobody& operator=(const FilesAsNobody&) = delete;

private:
    bool root_;
};

#endif
