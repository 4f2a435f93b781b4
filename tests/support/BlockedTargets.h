#ifndef TESTS_SUPPORT_BLOCKEDTARGETS_H
#define TESTS_SUPPORT_BLOCKEDTARGETS_H

// What may stand where a file is to be written, so that no file can replace it, with the reason the
// program gives for each.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

struct BlockedTarget {
    const char* what;
    void (*block)(const char* path);
    std::string reason;
};

inline std::vector<BlockedTarget> BlockedTargets() {
    return {{"folder", [](const char* p) { std::filesystem::create_directory(p); }, std::strerror(EISDIR)},
            {"FIFO", [](const char* p) { ::mkfifo(p, 0644); }, "Not a regular file"}};
}

#endif
