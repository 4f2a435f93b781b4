/*
 * Builds a GIF file in memory after checking the image, palette and transparent index. The bytes
 * are written in this order: header and screen size, a global colour table padded to a power of
 * two, an optional comment, an optional transparency block, one image descriptor with its LZW
 * data, and the trailer. The file-writing functions encode first and pass the finished bytes to
 * WriteFileAtomically, so a refused encoding never opens the target. SaveGIF and EncodePictureGIF
 * first bring their source to 8 bits with a palette.
 */
#include "imaging/mGIFSave.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "imaging/cDIB.h"
#include "imaging/cPal8bpp.h"
#include "imaging/mGIFSaveLZW.h"
#include "imaging/mGIFSaveReduce.h"

namespace imaging {

namespace {

constexpr int kMaxSide = 65535;
constexpr std::size_t kMaxCommentBlock = 255;

GifWriteResult Refused(const char* reason) {
    return {false, reason};
}

// Little-endian, low byte first: 300 is written as 0x2C, then 0x01.
void PutWord(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutByte(std::string& out, int value) {
    out.push_back(static_cast<char>(value));
}

// True when every index of the image lies below 2^bits: no index has a bit at or above that one.
bool IndicesFit(const IndexImageView& view, int bits) {
    if (bits >= 8)
        return true;
    // ORs every index together, so any bit at or above `bits` in any pixel survives the shift.
    // With bits 3, one index of 9 (binary 1001) leaves 1 and the image is refused.
    std::uint8_t any = 0;
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* row = view.bits + y * view.stride;
        for (int x = 0; x < view.width; ++x)
            any |= row[x];
    }
    return (any >> bits) == 0;
}

} // namespace

GifWriteResult EncodeGIF(const cDIB& image, const cPal8bpp& palette, int transparentIndex, bool interlace,
                         const std::string& comment, std::string& bytes) {
    if (image.Width() < 1 || image.Height() < 1)
        return Refused("The image is empty.");
    if (image.BPP() != 8)
        return Refused("The image is not of 8 bits per pixel.");
    if (palette.Entries() < 2)
        return Refused("The palette has fewer than 2 entries.");
    if (image.Width() > kMaxSide || image.Height() > kMaxSide)
        return Refused("The image is wider or higher than 65535 pixels.");
    // A negative index other than -1 is not refused; the transparency block below is written only
    // for values of 0 or more, so any negative value means none.
    if (transparentIndex > 255)
        return Refused("The transparent index lies outside 0 to 255.");

    const int entries = palette.Entries();
    // Gives the smallest b of at least 1 with 2^b >= entries. For example, 5 entries give b = 3
    // and a table of 8 colours.
    int b = 1;
    while ((1 << b) < entries)
        ++b;
    const IndexImageView view{image.lpBits(), image.Width(), image.Height(), image.BytesPerScanline()};
    if (!IndicesFit(view, b))
        return Refused("A pixel's index lies outside the palette.");
    // A request for interlacing is ignored for images of 4 rows or fewer.
    const bool interlaced = interlace && image.Height() > 4;
    // The LZW minimum code size is at least 2, so a 2-colour image uses 2 rather than 1.
    const int codeSize = b == 1 ? 2 : b;

    bytes.clear();
    bytes += "GIF";
    bytes += transparentIndex >= 0 || !comment.empty() ? "89a" : "87a";
    PutWord(bytes, image.Width());
    PutWord(bytes, image.Height());
    // The top bits mark a global colour table, and the low three bits give its size as b - 1,
    // matching the 2^b entries written below.
    PutByte(bytes, 0xF0 | (b - 1));
    PutByte(bytes, 0);
    PutByte(bytes, 0);
    // Entries past the palette's count (5 to 7 in the 5-entry example) are written as black.
    for (int i = 0; i < (1 << b); ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        const bool valid = i < entries;
        PutByte(bytes, valid ? palette.rgbR(index) : 0);
        PutByte(bytes, valid ? palette.rgbG(index) : 0);
        PutByte(bytes, valid ? palette.rgbB(index) : 0);
    }
    if (!comment.empty()) {
        bytes += "\x21\xFE";
        // A 600-character comment becomes sub-blocks of 255, 255 and 90 bytes, each preceded by
        // its length, then the zero byte below ends the block.
        for (std::size_t at = 0; at < comment.size(); at += kMaxCommentBlock) {
            const std::string_view part = std::string_view(comment).substr(at, kMaxCommentBlock);
            PutByte(bytes, static_cast<int>(part.size()));
            bytes += part;
        }
        PutByte(bytes, 0);
    }
    if (transparentIndex >= 0) {
        bytes += "\x21\xF9";
        // Block length 4, a flag byte marking transparency, a zero delay word, the index, and the
        // block's terminating zero.
        for (int v : {4, 1, 0, 0, transparentIndex, 0})
            PutByte(bytes, v);
    }
    // The single image sits at the origin and covers the whole screen; its flag byte sets only the
    // interlace bit, and its low bits are b - 1.
    PutByte(bytes, 0x2C);
    PutWord(bytes, 0);
    PutWord(bytes, 0);
    PutWord(bytes, image.Width());
    PutWord(bytes, image.Height());
    PutByte(bytes, (b - 1) | (interlaced ? 0x40 : 0));
    PutByte(bytes, codeSize);
    // LZW starts with codes one bit wider than the minimum code size, which leaves room for the
    // clear and end codes.
    CompressLZW(codeSize + 1, view, interlaced, bytes);
    // A zero-length sub-block ends the image data, and the byte after it ends the file.
    PutByte(bytes, 0);
    PutByte(bytes, 0x3B);
    return {true, {}};
}

GifWriteResult WriteGIF(const std::string& fileName, const cDIB& image, const cPal8bpp& palette,
                        int transparentIndex, bool interlace, const std::string& comment) {
    std::string bytes;
    if (GifWriteResult encoded = EncodeGIF(image, palette, transparentIndex, interlace, comment, bytes);
        !encoded)
        return encoded;
    return plat::WriteFileAtomically(fileName, bytes);
}

GifWriteResult SaveGIF(const std::string& sourceFileName, const std::string& gifFileName) {
    std::error_code error;
    // A missing path, a folder or a device is refused before any loading.
    if (!std::filesystem::is_regular_file(sourceFileName, error))
        return Refused("File not found");
    cDIB source;
    cDIB eightBit;
    cPal8bpp palette;
    // LoadSourceDIB fills the 8-bit copy and its palette, which are what get written.
    if (!LoadSourceDIB(sourceFileName, source, eightBit, palette))
        return Refused(kBitmapLoadError);
    return WriteGIF(gifFileName, eightBit, palette);
}

GifWriteResult EncodePictureGIF(const cDIB& image, std::string& bytes) {
    cDIB eightBit;
    cPal8bpp palette;
    if (!ConvertTo8bpp(image, eightBit, palette))
        return Refused("The image is empty.");
    // Without transparency or a comment, the result is always version 87a and never interlaced.
    return EncodeGIF(eightBit, palette, -1, false, {}, bytes);
}

GifWriteResult SaveGIF(const cDIB& image, const std::string& gifFileName) {
    std::string bytes;
    if (GifWriteResult encoded = EncodePictureGIF(image, bytes); !encoded)
        return encoded;
    return plat::WriteFileAtomically(gifFileName, bytes);
}

} // namespace imaging
