/*
 * Draws a made-up receiver screen with proportions taken from the requested size, and offers it in
 * two forms: as PNG bytes in memory, or wrapped in a decoder-style frame and pushed into a video
 * view's output. No network or decoder is involved.
 */
#include "ReceiverScreens.h"

#include "FFmpegHandles.h"
#include "VideoFrame.h"
#include "VideoOutputWidget.h"
#include "VideoPreview.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>

#include <cstring>

namespace gallery {

namespace {

// The picture as the decoder would hand it to a video view.
VideoFrame frameOf(const QImage &picture)
{
    // On a little-endian machine this format lies in memory as blue, green, red, alpha, which is
    // the byte order of the frame format set below.
    const QImage bgra = picture.convertToFormat(QImage::Format_ARGB32);
    AVFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = bgra.width();
    frame->height = bgra.height();
    // Allocates from the format, width and height, so those must be set first.
    av_frame_get_buffer(frame.get(), 0);
    // Copied row by row because the frame's rows may be padded beyond width times 4 bytes.
    for (int y = 0; y < bgra.height(); ++y)
        std::memcpy(frame->data[0] + y * frame->linesize[0], bgra.constScanLine(y), size_t(bgra.width()) * 4);
    return VideoFrame::fromAVFrame(frame.get());
}

} // namespace

QImage receiverScreen(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(0, 0, size.width(), size.height());
    backdrop.setColorAt(0, QColor(22, 60, 112));
    backdrop.setColorAt(1, QColor(86, 32, 96));
    painter.fillRect(image.rect(), backdrop);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(size.height() / 8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, size.height() / 8, size.width(), size.height() / 5), Qt::AlignCenter,
                     QStringLiteral("10:42"));
    const QList<QColor> tiles { QColor(239, 83, 80), QColor(255, 167, 38), QColor(102, 187, 106),
                                QColor(66, 165, 245), QColor(171, 71, 188) };
    const int tile = size.width() / 9;
    const int gap = tile / 3;
    // Centres the row of five tiles and four gaps: at width 1280 a tile is 142, a gap 47, and the
    // left edge (1280 - 710 - 188) / 2 = 191.
    const int left = (size.width() - tiles.size() * tile - (tiles.size() - 1) * gap) / 2;
    for (int i = 0; i < tiles.size(); ++i) {
        painter.setBrush(tiles.at(i));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRect(left + i * (tile + gap), size.height() * 11 / 20, tile, tile), tile / 5,
                                tile / 5);
    }
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void showVideo(VideoPreview *view)
{
    view->output()->receive(frameOf(receiverScreen(QSize(1280, 720))));
}

} // namespace gallery
