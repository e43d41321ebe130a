// The receiver preview: both preview windows, the viewer windows and the bars, showing a
// picture of a receiver's screen as the mirror receiver or the picture pull would deliver
// it (no receiver needed).
#include "FFmpegHandles.h"
#include "Gallery.h"
#include "Scale.h"
#include "VideoFrame.h"
#include "VideoOutputWidget.h"
#include "VideoPreview.h"
#include "desktop_preview_bottom_menubar.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_second_menubar.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2.h"
#include "desktop_radioview_v2_fullscreen.h"

#include <QBuffer>
#include <QDesktopWidget>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

#include <cstring>

namespace {

// A receiver's home screen: a backdrop, a clock and a row of app tiles.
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

// The picture as the decoder would hand it to a video view.
VideoFrame frameOf(const QImage &picture)
{
    const QImage bgra = picture.convertToFormat(QImage::Format_ARGB32);
    AVFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = bgra.width();
    frame->height = bgra.height();
    av_frame_get_buffer(frame.get(), 0);
    for (int y = 0; y < bgra.height(); ++y)
        std::memcpy(frame->data[0] + y * frame->linesize[0], bgra.constScanLine(y), size_t(bgra.width()) * 4);
    return VideoFrame::fromAVFrame(frame.get());
}

// The mirrored video shown, its loading cover gone.
void showVideo(VideoPreview *view)
{
    view->output()->receive(frameOf(receiverScreen(QSize(1280, 720))));
}

QPushButton *button(QWidget *parent, const char *name)
{
    return parent->findChild<QPushButton *>(QLatin1String(name));
}

void showSpinner(desktop_preview_menubar *bar)
{
    bar->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->setCurrentIndex(1);
}

} // namespace

GALLERY_SCENE("preview/tool-bars")
{
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("QWidget#host{background: rgb(117, 117, 117);}"));
    host->setObjectName(QStringLiteral("host"));
    const int gap = Scale::size(16);
    auto *control = new desktop_preview_menubar(host);
    control->setGeometry(gap, gap, Scale::size(312), Scale::size(52));
    auto *drawing = new desktop_preview_menubar(host);
    drawing->setGeometry(gap, 2 * gap + Scale::size(52), Scale::size(312), Scale::size(52));
    button(drawing, "btnDraw")->click();
    showSpinner(drawing);
    auto *pens = new desktop_preview_second_menubar(host);
    pens->setGeometry(2 * gap + Scale::size(312), gap, Scale::size(252), Scale::size(64));
    button(pens, "btnPenYellow")->click();
    auto *reopen = new desktop_preview_bottom_menubar(host);
    reopen->setGeometry(2 * gap + Scale::size(312), 2 * gap + Scale::size(64), Scale::size(48), Scale::size(24));
    host->resize(3 * gap + Scale::size(312 + 252), 3 * gap + 2 * Scale::size(64));
    shot.addWindow(host);
    shot.settleMs = 500;
}

GALLERY_SCENE("viewer/full-screen-video")
{
    auto *viewer = new desktop_radioview_v2_fullscreen(nullptr);
    viewer->setGeometry(Scale::desktop()->screenGeometry(0));
    showVideo(viewer->videoView());
    viewer->SLOT_VideoLoadingStatus(2);
    shot.addWindow(viewer);
}

GALLERY_SCENE("viewer/windowed-video-loading")
{
    auto *viewer = new desktop_radioview_v2(nullptr);
    viewer->resize(Scale::size(528), Scale::size(297));
    viewer->SLOT_VideoLoadingStatus(1);
    shot.addWindow(viewer);
}

GALLERY_SCENE("viewer/picture")
{
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("QWidget#host{background: white;}"));
    host->setObjectName(QStringLiteral("host"));
    auto *view = new desktop_radioview(host);
    view->setGeometry(Scale::size(16), Scale::size(16), Scale::size(528), Scale::size(297));
    host->resize(Scale::size(560), Scale::size(329));
    shot.addWindow(host);
    host->show();
    view->showPicture(png(receiverScreen(QSize(view->width(), view->height()))));
}
