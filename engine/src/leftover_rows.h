#ifndef KELVD_LEFTOVER_ROWS_H
#define KELVD_LEFTOVER_ROWS_H

#include <string>

#include <sys/types.h>

namespace kelvd {

// The name of a run's plot rows file in the plot file's folder: ".kelvd-<pid>-<serial>.prn".
std::string RowsFileName(pid_t pid, unsigned serial);

// Removes from folder the plot rows files that processes no longer running left behind (a run killed
// with its program): only names exactly of RowsFileName's pattern whose process does not exist, never
// this process's own. An entry is unlinked itself (a symbolic link is not followed, a folder is never
// removed). Whatever cannot be read or removed is left, without a word. An empty folder is the
// current directory.
void RemoveLeftoverRows(const std::string& folder);

} // namespace kelvd

#endif
