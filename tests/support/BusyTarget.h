#ifndef TESTS_SUPPORT_BUSYTARGET_H
#define TESTS_SUPPORT_BUSYTARGET_H

// A file that every check before a save passes (a regular file, writable, its folder writable) and
// that no rename can replace: a copy of it is bind-mounted over it, so the rename fails with EBUSY,
// the last step of a save (the copy has the file's bytes, mode and owner). The mount lives in a mount namespace of the calling thread's own (made
// once per thread, private), so nothing outside the test sees it; it needs root, as CI runs.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

class BusyTarget {
public:
    explicit BusyTarget(const std::filesystem::path& file) : file_(std::filesystem::absolute(file)) {
        char cover[] = "/tmp/pellon-busy-XXXXXX";
        const int fd = ::mkstemp(cover);
        if (fd < 0)
            return;
        ::close(fd);
        cover_ = cover;
        std::ifstream in(file_, std::ios::binary);
        std::ofstream(cover_, std::ios::binary) << std::string(std::istreambuf_iterator<char>(in), {});
        // The file as the save's checks see it: its mode and owner too.
        struct stat st {};
        if (::stat(file_.c_str(), &st) != 0 || ::chmod(cover_.c_str(), st.st_mode & 07777) != 0 ||
            ::chown(cover_.c_str(), st.st_uid, st.st_gid) != 0)
            return;
        mounted_ = OwnMountNamespace() && ::mount(cover_.c_str(), file_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BusyTarget() {
        if (mounted_)
            ::umount2(file_.c_str(), MNT_DETACH);
        if (!cover_.empty())
            std::remove(cover_.c_str());
    }
    BusyTarget(const BusyTarget&) = delete;
    BusyTarget& operator=(const BusyTarget&) = delete;

    bool Busy() const { return mounted_; }

private:
    static bool OwnMountNamespace() {
        thread_local const bool made =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return made;
    }

    std::filesystem::path file_;
    std::string cover_;
    bool mounted_ = false;
};

#endif
