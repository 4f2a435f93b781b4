#ifndef PLATFORM_TEXT_TESTING_FOLDERREASON_H
#define PLATFORM_TEXT_TESTING_FOLDERREASON_H

// The reason a save gives when it may not create its new file in the folder (header only; include it
// from test code): the tests' own copy of the text, so that every window that saves is held to it.

#include <filesystem>
#include <string>
#include <system_error>

namespace plat::testing {

inline std::string FolderNotWritableReason(const std::filesystem::path& folder, int error) {
    return "The folder " + folder.string() + " cannot be written (" + std::generic_category().message(error) +
           "), and a save writes the new file there before it replaces the old one.";
}

} // namespace plat::testing

#endif
