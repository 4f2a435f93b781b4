/*
 * Proposes a capture name by adding ".gif" to the 3D file's title, or no name when the title is
 * empty or overflows, and builds the text shown when writing the picture fails.
 */
#include "viewer/logic/CaptureNames.h"

#include "common/modFunctions.h"
#include "platform/text/Numbers.h"

namespace viewer {

std::string ProposedCaptureName(const std::string& file3D) {
    try {
        const std::string title = common::FileTitleNoExt(file3D);
        return title.empty() ? "" : title + ".gif";
    } catch (const plat::OverflowError&) {
        return ""; // the user names the file
    }
}

std::string CaptureFailedMessage(const imaging::CaptureWriteResult& failure) {
    return "The picture could not be written to " + imaging::CaptureFailureText(failure);
}

} // namespace viewer
