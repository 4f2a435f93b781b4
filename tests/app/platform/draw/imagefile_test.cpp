// ReadImageFile: a JPEG cut short is refused rather than filled out with grey, and a format with a
// decoder of the program's own is decoded by it, after the header's size is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "platform/draw/ImageFile.h"
#include "platform/ui/testing/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class ImageFileTest : public plat::testing::ScratchFolderTest {
protected:
    ImageFileTest() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "ImageFile") {}

    // A picture of lines on white as a file of Qt's format, its bytes.
    static std::string Encoded(const char* format) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(0, 0, 63, 47);
        p.drawLine(0, 47, 63, 0);
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes.toStdString();
    }
    std::string Written(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
};

const std::vector<plat::ImageFormat> kQtFormats = {{"bmp", {}}, {"gif", {}}, {"jpeg", {}}};

TEST_F(ImageFileTest, AJpegCutShortIsRefused) {
    const std::string jpeg = Encoded("JPEG");
    const plat::ImageFileRead whole = plat::ReadImageFile(Written("whole.jpg", jpeg), 1000000, kQtFormats);
    ASSERT_TRUE(whole.image) << whole.problem;
    EXPECT_EQ(whole.image->Width(), 64);
    const struct {
        const char* what;
        std::size_t length;
    } cuts[] = {{"after the start marker", 2},
                {"in the headers", 100},
                {"in the scan", jpeg.size() / 2},
                {"before the end marker", jpeg.size() - 2},
                {"in the end marker", jpeg.size() - 1}};
    for (const auto& c : cuts) {
        const std::string path = Written("cut.jpg", jpeg.substr(0, c.length));
        const plat::ImageFileRead read = plat::ReadImageFile(path, 1000000, kQtFormats);
        EXPECT_FALSE(read.image) << c.what;
        EXPECT_EQ(read.problem, path + " cannot be read as an image.") << c.what;
    }
}

TEST_F(ImageFileTest, AFormatsOwnDecoderTakesThePlaceOfQts) {
    const std::string path = Written("chart.bmp", Encoded("BMP"));
    int calls = 0;
    const auto formats = [&](bool takes) {
        return std::vector<plat::ImageFormat>{
            {"bmp", [&calls, takes](std::span<const std::uint8_t> bytes, plat::PixelBuffer& image) {
                 ++calls;
                 EXPECT_EQ(bytes[0], 'B');
                 image = plat::PixelBuffer(5, 3, plat::PixelFormat::Indexed8);
                 image.Colours()[0] = 0x00102030;
                 return takes;
             }}};
    };
    // A file Qt's reader takes is refused when the decoder refuses it.
    const plat::ImageFileRead refused = plat::ReadImageFile(path, 1000000, formats(false));
    EXPECT_FALSE(refused.image);
    EXPECT_EQ(refused.problem, path + " cannot be read as an image.");
    // The decoder's picture, whatever its layout, comes out as 32 bits.
    const plat::ImageFileRead read = plat::ReadImageFile(path, 1000000, formats(true));
    ASSERT_TRUE(read.image);
    EXPECT_EQ(read.image->Format(), plat::PixelFormat::Bgrx32);
    EXPECT_EQ(read.image->Width(), 5);
    EXPECT_EQ(read.image->Pixel(4, 2), plat::RGB(0x10, 0x20, 0x30)); // the table entry 0x00RRGGBB
    // The header's size refuses a larger image before the decoder sees it.
    EXPECT_EQ(calls, 2);
    const plat::ImageFileRead large = plat::ReadImageFile(path, 64 * 48 - 1, formats(true));
    EXPECT_FALSE(large.image);
    EXPECT_EQ(large.problem, path + " is larger than 3071 pixels.");
    EXPECT_EQ(calls, 2);
}

} // namespace
