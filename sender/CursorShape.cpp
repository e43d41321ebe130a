/*
 * Maps pointer positions axis by axis to a fixed space and encodes pointer shapes as PNG in
 * memory.
 */
#include "CursorShape.h"

#include <QBuffer>

namespace {

constexpr int kMaxPngBytes = 1350;

// Pixel 1001 on a 2560-wide screen gives 1921920 / 2560 = 750.75, plus 0.5 and truncated 751. The
// product is 64-bit so that it cannot overflow.
int scaleAxis(int pixel, int screen, int space)
{
    if (screen <= 0)
        return 0;
    // Single-precision division, then + 0.5 in double and truncation toward zero.
    return int(double(float(qint64(pixel) * space) / float(screen)) + 0.5);
}

QByteArray toPng(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

QPoint scaleCursorPosition(const QPoint &pixel, const QSize &primaryScreen)
{
    return QPoint(scaleAxis(pixel.x(), primaryScreen.width(), 1920),
                  scaleAxis(pixel.y(), primaryScreen.height(), 1080));
}

QByteArray cursorShapePng(const QImage &shape)
{
    if (shape.isNull())
        return QByteArray();
    const QImage image = shape.convertToFormat(QImage::Format_ARGB32);
    const QByteArray png = toPng(image);
    if (png.size() <= kMaxPngBytes)
        return png;
    // The aspect ratio is kept, so a 64 x 32 shape becomes 16 x 8.
    return toPng(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
