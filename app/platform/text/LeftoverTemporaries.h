#pragma once

// The temporary files WriteFileAtomically writes before it renames them into place, and the removal
// of those a killed program left behind.
//
// A writer cannot be told alive by its process id: a writer in another PID namespace (a container) or
// on another machine sharing the folder has an id this process cannot see. So a writer holds a lock
// (flock) on its temporary file for as long as it stands beside the target, and clean-up judges by
// that lock and by the file's age: a file system that does not share locks between machines still
// has the file's times.

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/types.h>
#include <time.h>

namespace plat {

// The name of a temporary file: ".pellon-<pid>-<serial>.tmp".
std::string TemporaryFileName(pid_t pid, unsigned serial);

// How long a temporary file must have stood unchanged (its data and its status) before clean-up may
// take it for abandoned: far beyond any save, which writes and renames in well under a second.
inline constexpr std::chrono::minutes kAbandonedAfter{10};

// Removes from folder the temporary files nobody writes any more: only names exactly of
// TemporaryFileName's pattern, and of those only a regular file whose lock clean-up can take and
// that has not changed for kAbandonedAfter before now (or a symbolic link of such a name, which no
// writer makes, as old). now is the file system's time, best taken from a file just written there,
// so that the clocks of machines sharing the folder do not matter. A file whose lock cannot be taken
// (held, or a file system without locks) is never removed. An entry is unlinked itself: a symbolic
// link is not followed, a folder never removed. What cannot be read or removed is left, without a
// word.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const timespec& now);

} // namespace plat
