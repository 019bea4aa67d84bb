#include "qel/shell/app/AppPictures.h"

#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

#include <cstdlib>
#include <memory>

#include <sys/mman.h>

namespace {

// A reader of the resource in the named format only.
class ResourceReader {
public:
    ResourceReader(const QString& path, const char* format)
        : reader_(path, format)
    {
        reader_.setAutoDetectImageFormat(false);
    }
    QImageReader* operator->() { return &reader_; }

private:
    QImageReader reader_;
};

struct FreeBuffer {
    void operator()(uchar* bytes) const { std::free(bytes); }
};

// An empty image whose pixels lie in memory the kernel may back with 2 MiB pages: the full-size
// picture is written once, and touching its 6 MB page by page costs more than decoding it.
QImage ImageInLargePages(QSize size, QImage::Format format)
{
    constexpr size_t kLargePage = size_t{2} << 20;
    const QImage probe(1, 1, format);
    if (size.isEmpty() || probe.isNull())
        return {};
    const size_t lineBytes = (static_cast<size_t>(size.width()) * static_cast<size_t>(probe.depth()) + 31) / 32 * 4;
    const size_t bytes = (lineBytes * static_cast<size_t>(size.height()) + kLargePage - 1) / kLargePage * kLargePage;
    std::unique_ptr<uchar, FreeBuffer> buffer(static_cast<uchar*>(std::aligned_alloc(kLargePage, bytes)));
    if (!buffer)
        return {};
    madvise(buffer.get(), bytes, MADV_HUGEPAGE);  // advice only: without it the pages are small
    QImage image(buffer.get(), size.width(), size.height(), static_cast<qsizetype>(lineBytes), format,
                 [](void* bytesToFree) { std::free(bytesToFree); }, buffer.get());
    if (!image.isNull())
        buffer.release();  // the image frees it with its last copy
    return image;
}

}  // namespace

QIcon AppIcon()
{
    ResourceReader reader(QStringLiteral(":/qel/res/app.png"), "png");
    return QIcon(QPixmap::fromImage(reader->read()));
}

QImage ReadBackgroundPicture()
{
    ResourceReader reader(QStringLiteral(":/qel/res/background.jpg"), "jpeg");
    // A JPEG of colour decodes to 32-bit RGB; another kind replaces the image given.
    QImage picture = ImageInLargePages(reader->size(), QImage::Format_RGB32);
    if (!reader->read(&picture))
        return {};
    return picture;
}

std::future<QImage> StartReadingBackgroundPicture()
{
    return std::async(std::launch::async | std::launch::deferred, &ReadBackgroundPicture);
}
