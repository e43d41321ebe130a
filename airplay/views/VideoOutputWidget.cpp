#include "VideoOutputWidget.h"

#include "VideoFrame.h"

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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool VideoOutputWidget::isSupported(int pixelFormat) const
{
    return pixelFormat == AV_PIX_FMT_BGRA || pixelFormat == AV_PIX_FMT_NONE;
}

void VideoOutputWidget::receive(const VideoFrame &frame)
{
    {
        QMutexLocker lock(&m_mutex);
        m_image = frame.toImage();
    }
    QMetaObject::invokeMethod(this, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
}

QSize VideoOutputWidget::rendererSize() const
{
    return QSize(m_width, m_height);
}

QImage VideoOutputWidget::currentImage() const
{
    QMutexLocker lock(&m_mutex);
    return m_image;
}

void VideoOutputWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage image = currentImage();
    if (image.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), image);
}

void VideoOutputWidget::resizeEvent(QResizeEvent *event)
{
    m_width = event->size().width();
    m_height = event->size().height();
    QWidget::resizeEvent(event);
}
