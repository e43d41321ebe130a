/*
 * Turns received bytes into a pixmap, checking the announced dimensions first, and shrinks pixmaps
 * for display.
 */
#include "PreviewPicture.h"

#include "QsLog.h"

#include <QBuffer>
#include <QImageReader>

namespace PreviewPicture {

QPixmap decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Both limits count: 4096 x 4096 is exactly kMaxPixels and passes, 8192 x 4096 keeps within
    // kMaxSide but is refused.
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels) {
        QLOG_DEBUG() << "Preview picture refused, size" << size;
        return {};
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        QLOG_DEBUG() << "Preview picture not decoded:" << reader.errorString();
        return {};
    }
    return QPixmap::fromImage(image);
}

QPixmap fitToView(const QPixmap &picture, const QSize &viewSize)
{
    // Only widths are compared; a picture no wider than the view comes back unscaled.
    if (viewSize.width() < picture.width())
        return picture.scaled(viewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace PreviewPicture
