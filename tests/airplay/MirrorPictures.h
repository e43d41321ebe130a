#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

// Known pictures for the mirrored stream and a tolerant check of what a view shows.
namespace mirror_pictures {

inline QImage quadrants(int width, int height, const QColor &topLeft, const QColor &topRight,
                        const QColor &bottomLeft, const QColor &bottomRight)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, topLeft);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, topRight);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, bottomLeft);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, bottomRight);
    return image;
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The colour at the middle of each quadrant matches.
inline bool showsQuadrants(const QImage &shown, const QColor &topLeft, const QColor &topRight,
                           const QColor &bottomLeft, const QColor &bottomRight)
{
    if (shown.isNull())
        return false;
    const int w = shown.width();
    const int h = shown.height();
    return near(shown.pixelColor(w / 4, h / 4), topLeft) && near(shown.pixelColor(3 * w / 4, h / 4), topRight)
        && near(shown.pixelColor(w / 4, 3 * h / 4), bottomLeft)
        && near(shown.pixelColor(3 * w / 4, 3 * h / 4), bottomRight);
}

} // namespace mirror_pictures
