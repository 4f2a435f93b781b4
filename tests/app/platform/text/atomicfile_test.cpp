#include "HangBackstop.h"
#include "OtherUser.h"
#include "platform/text/AtomicFile.h"
#include "platform/text/LeftoverTemporaries.h"
#include "platform/text/testing/FileSizeLimit.h"
#include "platform/text/testing/FolderReason.h"
#include "platform/ui/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public plat::testing::ScratchFolderTest {
protected:
    AtomicFileTest() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "AtomicFile") {
        previousMask_ = ::umask(022);
    }
    ~AtomicFileTest() override { ::umask(previousMask_); }

    static unsigned Mode(const fs::path& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        return st.st_mode & 07777;
    }

private:
    mode_t previousMask_ = 0;
};

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// One page of bytes that is not there until the test lets it in: a write() of them stops in the
// kernel before its first byte reaches the file (userfaultfd), so that the test sees the file being
// written as it stands then.
class HeldBytes {
public:
    explicit HeldBytes(char fill)
        : size_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))), source_(size_, fill) {
        data_ = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        uffd_ = static_cast<int>(::syscall(SYS_userfaultfd, O_CLOEXEC));
        uffdio_api api{UFFD_API, 0, 0};
        uffdio_register region{{reinterpret_cast<__u64>(data_), size_}, UFFDIO_REGISTER_MODE_MISSING, 0};
        held_ = data_ != MAP_FAILED && uffd_ >= 0 && ::ioctl(uffd_, UFFDIO_API, &api) == 0 &&
                ::ioctl(uffd_, UFFDIO_REGISTER, &region) == 0;
    }
    ~HeldBytes() {
        ::close(uffd_);
        ::munmap(data_, size_);
    }
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;

    bool Held() const { return held_; }
    std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }
    const std::string& Content() const { return source_; }
    // Whether a write has stopped at the bytes, before the backstop.
    bool WaitForWriter() const {
        pollfd p{uffd_, POLLIN, 0};
        uffd_msg message{};
        return ::poll(&p, 1, backstop::kLimitMs) == 1 &&
               ::read(uffd_, &message, sizeof message) == sizeof message &&
               message.event == UFFD_EVENT_PAGEFAULT;
    }
    // Lets the bytes in; the write goes on.
    void Release() {
        uffdio_copy copy{reinterpret_cast<__u64>(data_), reinterpret_cast<__u64>(source_.data()), size_, 0,
                         0};
        EXPECT_EQ(::ioctl(uffd_, UFFDIO_COPY, &copy), 0);
    }

private:
    std::size_t size_;
    std::string source_;
    void* data_ = MAP_FAILED;
    int uffd_ = -1;
    bool held_ = false;
};

// Long after every file made so far, as far as clean-up is concerned.
timespec Later() {
    timespec later{};
    ::clock_gettime(CLOCK_REALTIME, &later);
    later.tv_sec += std::chrono::seconds(plat::kAbandonedAfter).count() + 60;
    return later;
}

} // namespace

TEST_F(AtomicFileTest, NewFileTakesTheUmaskAndExistingFilesKeepTheirMode) {
    const plat::FileWriteResult made = plat::WriteFileAtomically("new.txt", "one\r\n");
    ASSERT_TRUE(made) << made.reason;
    EXPECT_TRUE(made.reason.empty());
    EXPECT_EQ(Read("new.txt"), "one\r\n");
    EXPECT_EQ(Mode("new.txt"), 0644U);

    for (const unsigned mode : {0600U, 0640U, 0755U, 02750U}) {
        SCOPED_TRACE(mode);
        Put("kept.txt", "old");
        ASSERT_EQ(::chmod("kept.txt", mode), 0);
        ASSERT_TRUE(plat::WriteFileAtomically("kept.txt", "new"));
        EXPECT_EQ(Read("kept.txt"), "new");
        EXPECT_EQ(Mode("kept.txt"), mode);
    }
    EXPECT_EQ(plat::testing::FolderNames("."), (std::vector<std::string>{"kept.txt", "new.txt"}));
}

// Through a link, chains of links and a link that leads nowhere yet, relative and absolute: the link
// stays, the file it leads to gets the bytes, and no folder keeps a temporary file.
TEST_F(AtomicFileTest, SymbolicLinksAreWrittenThrough) {
    Put("real/site.inp", "old");
    ASSERT_EQ(::chmod("real/site.inp", 0600), 0);
    fs::create_directory("links");
    fs::create_symlink("../real/site.inp", "links/relative.inp");
    fs::create_symlink(dir_ / "links/relative.inp", "absolute.inp");
    fs::create_symlink("real/later.inp", "dangling.inp");

    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"links/relative.inp", "real/site.inp"},
        {"absolute.inp", "real/site.inp"},
        {"dangling.inp", "real/later.inp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string bytes = std::string("through ") + c.link;
        ASSERT_TRUE(plat::WriteFileAtomically(c.link, bytes));
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(Read(c.target), bytes);
        EXPECT_EQ(Read(c.link), bytes);
    }
    EXPECT_EQ(Mode("real/site.inp"), 0600U);
    EXPECT_EQ(plat::testing::FolderNames("real"), (std::vector<std::string>{"later.inp", "site.inp"}));
    EXPECT_EQ(plat::testing::FolderNames("links"), std::vector<std::string>{"relative.inp"});
}

TEST_F(AtomicFileTest, LongestNamesAreWritten) {
    for (const std::size_t length : {250U, 255U}) {
        const std::string name = std::string(length - 4, 'n') + ".inp";
        Put(name, "old");
        ASSERT_TRUE(plat::WriteFileAtomically(name, "new")) << length;
        EXPECT_EQ(Read(name), "new");
        fs::remove(name);
    }
    EXPECT_TRUE(plat::testing::FolderNames(".").empty());
}

// Whatever stops the write, the old file stays whole, the reason is the system's, and no temporary
// file stays behind. Each case also runs as root, where folder permissions do not stop a write.
TEST_F(AtomicFileTest, FailuresLeaveTheOldFileWhole) {
    const std::string big(64 * 1024, 'x');
    const struct Case {
        const char* name;
        const char* path;
        int error;
        bool diskFull;
    } cases[] = {
        {"disk full (file-size limit)", "full/site.inp", EFBIG, true},
        {"folder is a file", "plain/site.inp", ENOTDIR, false},
        {"name is a folder", "folder/site.inp", EISDIR, false},
        {"link loop", "loop/site.inp", ELOOP, false},
        {"no folder", "missing/site.inp", ENOENT, false},
        {"no name", "", ENOENT, false},
    };
    Put("full/site.inp", "old\r\n");
    Put("plain", "a file, not a folder");
    fs::create_directories("folder/site.inp");
    fs::create_directory("loop");
    fs::create_symlink("site.inp", "loop/site.inp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(c.path).parent_path();
        const std::vector<std::string> before =
            fs::is_directory(folder) ? plat::testing::FolderNames(folder) : std::vector<std::string>{};
        const auto content = [&] {
            std::error_code error;
            return fs::is_regular_file(c.path, error) ? Read(c.path) : std::string();
        };
        const std::string old = content();
        std::optional<plat::testing::FileSizeLimit> limit;
        if (c.diskFull)
            limit.emplace(4096);
        const plat::FileWriteResult result = plat::WriteFileAtomically(c.path, big);
        limit.reset();
        EXPECT_FALSE(result);
        EXPECT_EQ(result.reason, Reason(c.error));
        EXPECT_EQ(content(), old);
        if (fs::is_directory(folder)) {
            EXPECT_EQ(plat::testing::FolderNames(folder), before);
        }
    }
    EXPECT_EQ(Read("full/site.inp"), "old\r\n");
}

// A private file's new bytes are never open to others: the file being written already has the old
// file's mode (and owner) when its first byte goes in, and its writer holds it, so that no clean-up
// takes it from under the save.
TEST_F(AtomicFileTest, APrivateFileStaysPrivateWhileItsNewBytesAreWritten) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root holds a write in the kernel and saves as another user";
    for (const unsigned mode : {0600U, 0640U}) {
        SCOPED_TRACE(mode);
        Put("private.inp", "old");
        ASSERT_EQ(::chmod("private.inp", mode), 0);
        ASSERT_EQ(::chown("private.inp", 0, 0), 0);
        HeldBytes bytes('n');
        ASSERT_TRUE(bytes.Held()) << "userfaultfd: " << Reason(errno);
        plat::FileWriteResult result;
        std::thread writer([&] { result = plat::WriteFileAtomically("private.inp", bytes.Bytes()); });
        const bool held = bytes.WaitForWriter();
        std::vector<std::string> names;
        if (held)
            names = plat::testing::FolderNames(".");
        if (names.size() == 2U) {
            const std::string& staged = names[0]; // ".pellon-..." before "private.inp"
            EXPECT_EQ(Mode(staged), mode);
            struct stat st {};
            EXPECT_EQ(::stat(staged.c_str(), &st), 0);
            EXPECT_EQ(st.st_size, 0);
            // Nobody else reads it, and no clean-up, however late, takes it.
            const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            {
                const FilesAsNobody nobody(false);
                const int fd = ::openat(folder, staged.c_str(), O_RDONLY | O_CLOEXEC);
                EXPECT_EQ(fd, -1);
                EXPECT_EQ(errno, EACCES);
                if (fd >= 0)
                    ::close(fd);
            }
            ::close(folder);
            plat::RemoveLeftoverTemporaries(".", Later());
            EXPECT_TRUE(fs::exists(staged));
        }
        bytes.Release();
        writer.join();
        ASSERT_TRUE(held) << "the write never reached its bytes";
        EXPECT_EQ(names.size(), 2U);
        ASSERT_TRUE(result) << result.reason;
        EXPECT_EQ(Read("private.inp"), bytes.Content());
        EXPECT_EQ(Mode("private.inp"), mode);
    }
    EXPECT_EQ(plat::testing::FolderNames("."), std::vector<std::string>{"private.inp"});
}

// A save needs to create its new file in the folder: a folder that another user may not write is
// named as the reason, even where the file itself could be written (as root, the test saves as the
// user nobody). A file that may not be written is refused for itself.
TEST_F(AtomicFileTest, ReadOnlyFolderAndReadOnlyFileAreRefused) {
    Put("locked/site.inp", "old");
    ASSERT_EQ(::chmod("locked/site.inp", 0666), 0);
    Put("open/readonly.inp", "old");
    ASSERT_EQ(::chmod("open/readonly.inp", 0444), 0);
    ASSERT_EQ(::chmod("locked", 0555), 0);
    ASSERT_EQ(::chmod("open", 0777), 0);
    const std::string lockedReason = plat::testing::FolderNotWritableReason(dir_ / "locked", EACCES);
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"locked/site.inp", lockedReason},
        {"locked/new.inp", lockedReason},
        {"open/readonly.inp", Reason(EACCES)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::FileWriteResult result;
        {
            const FilesAsNobody nobody(true);
            result = plat::WriteFileAtomically(c.name, "new");
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(result.reason, c.reason);
    }
    EXPECT_EQ(Read("locked/site.inp"), "old");
    EXPECT_EQ(Read("open/readonly.inp"), "old");
    EXPECT_EQ(plat::testing::FolderNames("locked"), std::vector<std::string>{"site.inp"});
    EXPECT_EQ(plat::testing::FolderNames("open"), std::vector<std::string>{"readonly.inp"});
    ASSERT_EQ(::chmod("locked", 0755), 0);
}

TEST_F(AtomicFileTest, PipesAndDevicesAreNotReplaced) {
    ASSERT_EQ(::mkfifo("pipe.inp", 0644), 0);
    const plat::FileWriteResult result = plat::WriteFileAtomically("pipe.inp", "new");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "Not a regular file");
    EXPECT_EQ(fs::status("pipe.inp").type(), fs::file_type::fifo);
    EXPECT_EQ(plat::testing::FolderNames("."), std::vector<std::string>{"pipe.inp"});
}

// Root gives the new file back to the old file's owner and group.
TEST_F(AtomicFileTest, OwnerIsKeptWhereTheSystemAllows) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    Put("owned.inp", "old");
    ASSERT_EQ(::chown("owned.inp", 65534, 65534), 0);
    ASSERT_TRUE(plat::WriteFileAtomically("owned.inp", "new"));
    struct stat st {};
    ASSERT_EQ(::stat("owned.inp", &st), 0);
    EXPECT_EQ(st.st_uid, 65534U);
    EXPECT_EQ(st.st_gid, 65534U);
}
