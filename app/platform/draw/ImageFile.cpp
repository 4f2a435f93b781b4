#include "platform/draw/ImageFile.h"

#include <algorithm>
#include <iterator>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "platform/draw/GifData.h"
#include "platform/draw/ImageView.h"
#include "platform/draw/JpegData.h"
#include "platform/draw/PixelBlit.h"
#include "platform/text/RegularFile.h"

namespace plat {

namespace {

constexpr long long kMegabyte = 1024LL * 1024;

// The decoded image may take four bytes a pixel (32-bit formats); Qt's limit is in megabytes.
int AllocationLimitMegabytes(long long maxPixels) {
    return static_cast<int>((maxPixels * 4 + kMegabyte - 1) / kMegabyte);
}

// No file of an image within the limit holds more than four bytes a pixel, with a megabyte for its
// headers, tables and notes.
long long FileLimit(long long maxPixels) {
    return maxPixels * 4 + kMegabyte;
}

// The formats whose whole structure is checked before they are decoded (Qt's readers decode a cut GIF
// or JPEG without complaint), by Qt's name of the format.
struct Completeness {
    const char* format;
    bool (*complete)(std::span<const std::uint8_t>);
};
constexpr Completeness kCompleteness[] = {{"gif", GifComplete}, {"jpeg", JpegComplete}};

PixelBuffer As32Bits(PixelBuffer image) {
    if (image.Format() == PixelFormat::Bgrx32)
        return image;
    PixelBuffer converted(image.Width(), image.Height(), PixelFormat::Bgrx32);
    StretchPixels(converted, 0, 0, image.Width(), image.Height(), image, 0, 0, image.Width(), image.Height());
    return converted;
}

} // namespace

ImageFileRead ReadImageFile(const std::string& file, long long maxPixels,
                            const std::vector<ImageFormat>& formats) {
    ImageFileRead result;
    const std::string unreadable = file + " cannot be read as an image.";
    result.problem = unreadable;
    std::string reason;
    const int fd = OpenRegularFile(file, reason);
    if (fd < 0)
        return result;
    QFile device;
    if (!device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return result;
    QImageReader::setAllocationLimit(AllocationLimitMegabytes(maxPixels));
    QImageReader header(&device);
    const std::string name = header.format().toStdString();
    const auto format =
        std::find_if(formats.begin(), formats.end(), [&](const ImageFormat& f) { return f.name == name; });
    if (format == formats.end())
        return result;
    const std::string tooLarge = file + " is larger than " + std::to_string(maxPixels) + " pixels.";
    const auto above = [&](const QSize& size) {
        return static_cast<long long>(size.width()) * size.height() > maxPixels;
    };
    // The header's size refuses a large image before the rest of the file is read.
    if (header.size().isValid() && above(header.size())) {
        result.problem = tooLarge;
        return result;
    }
    if (device.size() > FileLimit(maxPixels) || !device.seek(0))
        return result;
    // The size the file had when opened, should it grow while it is read.
    const QByteArray bytes = device.read(device.size());
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    const auto check = std::find_if(std::begin(kCompleteness), std::end(kCompleteness),
                                    [&](const Completeness& c) { return c.format == name; });
    if (check != std::end(kCompleteness) && !check->complete(data))
        return result;
    PixelBuffer image;
    if (format->decode) {
        if (!format->decode(data, image))
            return result;
        image = As32Bits(std::move(image));
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, header.format());
        QImage decoded;
        if (!reader.read(&decoded) || decoded.isNull())
            return result;
        image = FromQImage(decoded.convertToFormat(QImage::Format_RGB32));
    }
    if (static_cast<long long>(image.Width()) * image.Height() > maxPixels) {
        result.problem = tooLarge;
        return result;
    }
    result.image = std::move(image);
    result.problem.clear();
    return result;
}

} // namespace plat
