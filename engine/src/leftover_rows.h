#ifndef KELVD_LEFTOVER_ROWS_H
#define KELVD_LEFTOVER_ROWS_H

#include <chrono>
#include <optional>
#include <string>

#include <sys/types.h>

namespace kelvd {

// The name of a file a run writes before it takes the place of one of its outputs (the plot rows,
// the report, the echo): ".kelvd-<pid>-<serial>.prn" in the output's folder.
std::string StagedFileName(pid_t pid, unsigned serial);

// A staged file not written to for this long, by a writer that no longer holds its lock, is taken as
// abandoned. The writer's lock alone proves it gone only where the file system shares locks with
// every writer (not so for some network file systems): a live writer touches its files far more often.
inline constexpr std::chrono::minutes kAbandonedAfter{10};
inline constexpr std::chrono::minutes kTouchEvery{1};

// Creates a new staged file in folder ("" the current directory, else ending in '/') with the mode
// given (none: 0666 less the umask, as for any new file), and holds an exclusive lock on it until the
// returned descriptor is closed. Returns the descriptor and sets path, or -1 with errno set. A file system
// without locks is written all the same.
int CreateStagedFile(const std::string& folder, std::optional<mode_t> mode, std::string& path);

// Removes from folder the staged files that killed runs left behind: only entries named exactly as
// StagedFileName names them, whose lock this process can take (so no writer holds it, whatever
// process, container or machine it runs in) and that have not changed for kAbandonedAfter. An entry
// is unlinked itself: a symbolic link (which no writer makes) once it is that old, never a folder.
// Whatever cannot be opened, locked or removed is left, without a word. An empty folder is the
// current directory.
void RemoveAbandonedFiles(const std::string& folder);

} // namespace kelvd

#endif
