#pragma once

// Replacing a file's whole content so that a crash, a full disk or a refused write leaves either the
// old file whole or the new one, never a cut file. Every file the program writes goes through here.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The outcome of a write. reason is the system's text for the failure ("No space left on device"),
// empty when the file was written.
struct FileWriteResult {
    bool written = false;
    std::string reason;
    explicit operator bool() const { return written; }
};

// Writes bytes as the whole content of path: to a new file of a short name of its own in the same
// folder, flushed to disk, then renamed over path, and the folder flushed after the rename. Temporary
// files that killed programs left in that folder are removed first (LeftoverTemporaries.h); the
// writer holds a lock on its own for as long as it stands, so that no clean-up takes it.
// - A path that is a symbolic link (or a chain of them) is written through to the file it leads to;
//   the link stays a link.
// - An existing file keeps its permission bits (and its owner and group as far as the system lets
//   the writer give them), and the new file has them before its first byte, so a private file's new
//   bytes are never open to others; a new file gets 0666 less the umask. A file the writer may not
//   write (read-only) is refused, as writing it in place would be.
// - A folder the writer may not create the new file in is named in the reason: writing the file in
//   place might have worked, a safe save cannot.
// - Any name the folder accepts can be written: the temporary name does not grow with it.
// - Only a regular file is replaced; a folder, a device or a pipe of that name is refused.
// On a failure the temporary file is removed and the old file is untouched, except when only the
// flush of the folder after the rename fails: then path holds the new bytes and the failure is still
// reported, since they may not survive a crash.
FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

class StagedFile;

// Puts several staged files in place, in the order given, for a command whose files belong together:
// either all of them are new, or none is. The old file of each is kept aside (a second name of the
// same file, in its folder) until the last rename has been made; when one fails, those already put in
// place are put back (the old file under its name again, or the new one removed where there was
// none). Where putting back cannot be had (the file system has no second names, or the rename back
// fails), the file stays new and is listed in changed. A program killed between the renames leaves
// the files put in place so far new, the others old, and each old file kept aside as a temporary
// file that clean-up removes.
struct PlacedFiles {
    FileWriteResult result;
    std::size_t failed = 0;           // the index of the file that failed, when one did
    std::vector<std::size_t> changed; // on a failure, the indexes of the files that are new anyway
    explicit operator bool() const { return result.written; }
};
PlacedFiles PutInPlaceTogether(std::span<StagedFile* const> files);

// WriteFileAtomically in two halves, for a command that writes several files and must leave all of
// them as they were when any one fails: each file is staged first (the same checks, then the bytes
// written and flushed to a temporary file beside it), and only when every one is staged are they
// put in place (PutInPlaceTogether). The temporary file of one that is not put in place is removed
// when the object goes.
class StagedFile {
public:
    StagedFile(const std::filesystem::path& path, std::string_view bytes);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Whether the bytes are staged; if not, why, as WriteFileAtomically says it.
    const FileWriteResult& Staged() const { return staged_; }
    // Renames the staged file over path and flushes the folder (once); the failures of those steps
    // as WriteFileAtomically reports them, or the staging's own when it failed.
    FileWriteResult PutInPlace();

private:
    friend PlacedFiles PutInPlaceTogether(std::span<StagedFile* const> files);

    // The rename of PutInPlace, the old file kept aside first when keepOld.
    FileWriteResult Rename(bool keepOld);
    // Undoes Rename(true); false when the new file stays.
    bool PutBack();
    // Lets the old file kept aside go and flushes the folder.
    FileWriteResult Finish();
    void Release();

    std::filesystem::path target_; // path with its links resolved
    std::filesystem::path temp_;   // "" when there is none (not staged, or put in place)
    std::filesystem::path aside_;  // the old file's second name while Rename(true) keeps it
    int fd_ = -1;                  // the staged file, locked while it stands beside the target
    int asideFd_ = -1;             // the old file kept aside, locked likewise
    bool created_ = false;         // Rename(true) put the file where there was none
    FileWriteResult staged_;
};

} // namespace plat
