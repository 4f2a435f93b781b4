#ifndef TESTS_SUPPORT_TESTMOUNTS_H
#define TESTS_SUPPORT_TESTMOUNTS_H

// Mounts that stand for what a save meets on other systems: a file no rename can replace, a small
// file system that fills up. They live in a mount namespace of the calling thread's own (made once
// per thread, private), so nothing outside the test sees them; they need root, as CI runs.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Why a test that needs these mounts does not run: as root in a chroot (a fresh root for checking the
// install) the thread's mount namespace cannot be made private, and without root not at all.
inline constexpr const char* kNoMountNamespace =
    "no mount namespace of its own here (needs root, outside a chroot)";

inline bool OwnMountNamespace() {
    thread_local const bool made =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

// A file that every check before a save passes (a regular file, writable, its folder writable) and
// that no rename can replace: a copy of it is bind-mounted over it, so the rename fails with EBUSY,
// the last step of a save (the copy has the file's bytes, mode and owner).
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
        mounted_ =
            OwnMountNamespace() && ::mount(cover_.c_str(), file_.c_str(), nullptr, MS_BIND, nullptr) == 0;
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
    std::filesystem::path file_;
    std::string cover_;
    bool mounted_ = false;
};

// A file system of a few pages at folder (made if missing; its content hidden while mounted), which
// a file of its own (".filler") can fill up to its last pages, so that a save there meets a full disk.
// Gone with the object.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::filesystem::path& folder)
        : folder_(std::filesystem::absolute(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ = OwnMountNamespace() && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                                                  "size=256k,mode=0755") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    // Fills the file system but for `free` pages of 4096 bytes; whether it could.
    bool LeaveFree(int free) const {
        const int fd = ::open((folder_ / ".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::string page(4096, 'f');
        off_t size = 0;
        while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()))
            size += static_cast<off_t>(page.size());
        const bool filled =
            size > free * 4096 && ::ftruncate(fd, size - static_cast<off_t>(free) * 4096) == 0;
        ::close(fd);
        return filled;
    }
    // The filler gone: the file system has room again.
    void MakeRoom() const { std::filesystem::remove(folder_ / ".filler"); }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

#endif
