#pragma once

// The temporary files WriteFileAtomically writes before it renames them into place, and the removal
// of those a killed program left behind.

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace plat {

// The name of a temporary file: ".pellon-<pid>-<serial>.tmp".
std::string TemporaryFileName(pid_t pid, unsigned serial);

// Removes from folder the temporary files of processes that no longer run: only names exactly of
// TemporaryFileName's pattern whose process does not exist (another program still saving there keeps
// its own), never this process's own. An entry is unlinked itself: a symbolic link is not followed, a
// folder never removed. What cannot be read or removed is left, without a word.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

} // namespace plat
