/*
 * Turns a chosen capture name into its bitmap and GIF targets, asks about each existing one, then
 * writes both through staged files that are put in place together. The usual path is
 * CaptureTargetsFor, then ReplacingAgreed, then WriteCapture, with CaptureFailureText on failure.
 * FilesInWritingOrder gives the single order shared by the asking, the staging and the naming of
 * failed or changed files. The indices that PutInPlaceTogether reports point into that order.
 */
#include "imaging/CaptureFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "imaging/BmpWriter.h"
#include "imaging/cDIB.h"
#include "imaging/mGIFSave.h"

namespace imaging {

namespace {

// Compares the last four characters without regard to case, so "PIC.GIF" matches. A name shorter
// than four characters cannot match.
bool EndsWithGif(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    // Each char goes through unsigned char so that bytes above 127 reach std::tolower as valid
    // values.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".gif";
}

} // namespace

CaptureTargets CaptureTargetsFor(const std::string& chosen) {
    if (EndsWithGif(chosen))
        return {"", chosen};
    // A dot that starts the file name (".hidden") begins no extension.
    const std::size_t slash = chosen.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Only a dot after the last slash starts an extension. "/tmp/.hidden" gives
    // "/tmp/.hidden.gif", "a.b/c" gives "a.b/c.gif", and "x.bmp" gives "x.gif".
    const std::size_t dot = chosen.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return {chosen, (hasExtension ? chosen.substr(0, dot) : chosen) + ".gif"};
}

std::vector<std::string> FilesInWritingOrder(const CaptureTargets& targets) {
    std::vector<std::string> files;
    if (!targets.bitmap.empty())
        files.push_back(targets.bitmap);
    files.push_back(targets.gif);
    return files;
}

bool ReplacingAgreed(const CaptureTargets& targets, const std::function<bool()>& mayReplace) {
    for (const std::string& file : FilesInWritingOrder(targets)) {
        std::error_code error;
        // With the error_code overload, a path whose existence cannot be checked counts as absent
        // and throws nothing, so it is not asked about.
        if (std::filesystem::exists(file, error) && !mayReplace())
            return false;
    }
    return true;
}

CaptureWriteResult WriteCapture(const plat::PixelBuffer& picture, const CaptureTargets& targets) {
    std::optional<plat::StagedFile> bitmap;
    if (!targets.bitmap.empty()) {
        if (picture.Empty())
            return {false, targets.bitmap, "The picture is empty.", {}};
        // The bitmap is staged before the GIF is even encoded, but nothing reaches its final name
        // until PutInPlaceTogether. An encoding failure therefore leaves both targets untouched.
        bitmap.emplace(targets.bitmap, EncodeBmp24(picture));
        if (!bitmap->Staged())
            return {false, targets.bitmap, bitmap->Staged().reason, {}};
    }
    cDIB image;
    if (!image.CreateFromStdPicture(picture, true))
        return {false, targets.gif, "the picture is empty", {}};
    std::string bytes;
    if (const GifWriteResult encoded = EncodePictureGIF(image, bytes); !encoded)
        return {false, targets.gif, encoded.reason, {}};
    plat::StagedFile gif(targets.gif, bytes);
    std::vector<plat::StagedFile*> files;
    // The pointers follow FilesInWritingOrder, so placed.failed and placed.changed index names
    // directly. With a bitmap and a GIF, failed == 1 names the GIF.
    if (bitmap)
        files.push_back(&*bitmap);
    files.push_back(&gif);
    const plat::PlacedFiles placed = plat::PutInPlaceTogether(files);
    if (placed)
        return {true, "", "", {}};
    const std::vector<std::string> names = FilesInWritingOrder(targets);
    CaptureWriteResult failure{false, names[placed.failed], placed.result.reason, {}};
    for (const std::size_t changed : placed.changed)
        failure.changed.push_back(names[changed]);
    return failure;
}

std::string CaptureFailureText(const CaptureWriteResult& failure) {
    std::string text = failure.file + ": " + failure.reason;
    for (const std::string& file : failure.changed)
        text += "\r\n" + file + " holds the new picture all the same: its old one could not be put back.";
    return text;
}

} // namespace imaging
