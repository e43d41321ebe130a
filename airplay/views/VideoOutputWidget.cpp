/*
 * Frames arrive through receive(), which stores the latest one under the mutex with a running
 * number and queues a repaint on the widget's thread. Both paintEvent() and currentImage() then go
 * through updatePicture(), which makes a new image only when that number, or for 4:2:0 the widget
 * size, has changed.
 */
#include "VideoOutputWidget.h"

#include <QPainter>
#include <QResizeEvent>

extern "C" {
#include <libavutil/pixfmt.h>
}

VideoOutputWidget::VideoOutputWidget(QWidget *parent)
    : QWidget(parent)
    , m_width(width())
    , m_height(height())
{
    // Qt no longer clears the background, so paintEvent() has to cover the whole rectangle in both
    // its branches.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool VideoOutputWidget::isSupported(int pixelFormat) const
{
    return pixelFormat == AV_PIX_FMT_BGRA || pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_NONE;
}

void VideoOutputWidget::receive(const VideoFrame &frame)
{
    {
        QMutexLocker lock(&m_mutex);
        m_frame = frame;
        ++m_frameNumber;
    }
    // One update request in flight is enough: the paint takes whatever frame is latest.
    if (!m_updateQueued.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before painting, so a frame that arrives during the repaint queues a
                // further one.
                m_updateQueued = false;
                repaint();
            },
            Qt::QueuedConnection);
    }
}

QSize VideoOutputWidget::rendererSize() const
{
    return QSize(m_width, m_height);
}

void VideoOutputWidget::updatePicture() const
{
    VideoFrame frame;
    quint64 number = 0;
    {
        QMutexLocker lock(&m_mutex);
        frame = m_frame;
        number = m_frameNumber;
    }
    const bool converted = frame.pixelFormat() == AV_PIX_FMT_YUV420P;
    // A 4:2:0 picture made at 640x360 is made again once the widget measures 1280x720, even for
    // the same frame.
    if (number == m_pictureNumber && (!converted || m_picture.size() == size()))
        return;
    if (!converted) {
        m_picture = frame.toImage();
        m_pictureNumber = number;
        return;
    }
    // A conversion that fails leaves the picture as it was.
    const QImage picture = m_converter.convert(frame, size()).toImage();
    // The number stays old as well, so the next paint tries this frame again.
    if (picture.isNull())
        return;
    m_picture = picture;
    m_pictureNumber = number;
}

QImage VideoOutputWidget::currentImage() const
{
    updatePicture();
    return m_picture;
}

void VideoOutputWidget::paintEvent(QPaintEvent *)
{
    updatePicture();
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(rect(), m_picture);
    if (m_shownNumber != m_pictureNumber) {
        m_shownNumber = m_pictureNumber;
        ++m_picturesShown;
    }
}

void VideoOutputWidget::resizeEvent(QResizeEvent *event)
{
    m_width = event->size().width();
    m_height = event->size().height();
    QWidget::resizeEvent(event);
}
