/*
 * Picks the default name for a saved plot picture from the plot file's caption and writes the
 * picture to the chosen targets. A write failure becomes a message naming the target that failed.
 */
#include "plot/ui/PlotCapture.h"

#include "common/modFunctions.h"

#include <stdexcept>

std::string DefaultCaptureName(const std::string& outFileCaption) {
    try {
        const std::string title = common::FileTitleNoExt(outFileCaption);
        // An empty title, or an exception from the helper, gives the fixed name GSPlot.
        return title.empty() ? "GSPlot" : title;
    } catch (const std::exception&) {
        return "GSPlot"; // a caption too long for the helper
    }
}

CaptureOutcome CapturePicture(const plat::PixelBuffer& picture, const CaptureTargets& targets) {
    const imaging::CaptureWriteResult written = imaging::WriteCapture(picture, targets);
    if (!written)
        return {false, "The plot could not be written to " + imaging::CaptureFailureText(written)};
    return {true, kPlotCaptured};
}
