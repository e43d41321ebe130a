#pragma once

#include <QImage>
#include <QPainter>

// A picture with flat colour blocks and a smooth gradient: easy to recognise after lossy
// coding, with every colour channel in use.
inline QImage knownPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x * 255 / qMax(1, width - 1), y * 255 / qMax(1, height - 1), 128);
    }
    QPainter painter(&image);
    painter.fillRect(width / 8, height / 8, width / 4, height / 4, Qt::red);
    painter.fillRect(width / 2, height / 8, width / 4, height / 4, Qt::blue);
    painter.fillRect(width / 8, height / 2, width / 4, height / 4, Qt::white);
    painter.fillRect(width / 2, height / 2, width / 4, height / 4, Qt::black);
    return image;
}
