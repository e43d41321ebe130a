#include "VideoPreviewImpl.h"

#include "AirplayLog.h"
#include "VideoRenderer.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

VideoPreviewImpl::VideoPreviewImpl(VideoRenderer *renderer)
    : m_renderer(renderer)
{
    m_loadingTimer.setSingleShot(true);
    // A coarse timer may fire 5% early; the time-out is a promise of 10000 ms.
    m_loadingTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_loadingTimer, &QTimer::timeout, this, &VideoPreviewImpl::VideoLoadingTimeout);
    connect(this, &VideoPreviewImpl::signalRenderFrame, this, &VideoPreviewImpl::RenderFrame, Qt::DirectConnection);
}

void VideoPreviewImpl::RenderFrame(VideoFrame frame)
{
    // The loading timer belongs to the GUI thread and is not stopped from here: clearing
    // the flag is what cancels it, since the time-out reports only while still waiting.
    if (m_waiting.exchange(false))
        emit VideoLoadingStatus(2);
    if (m_renderer->isSupported(frame.pixelFormat())) {
        m_renderer->receive(frame);
        return;
    }
    const VideoFrame converted = m_converter.convert(frame, m_renderer->rendererSize());
    if (converted.isValid())
        m_renderer->receive(converted);
}

void VideoPreviewImpl::setActive(bool on)
{
    m_active = on;
    RenderFrame(VideoFrame());
    m_loadingTimer.stop();
    m_waiting = on;
    if (on) {
        emit VideoLoadingStatus(1);
        m_loadingTimer.start(m_loadingTimeoutMs);
    } else {
        emit VideoLoadingStatus(3);
    }
}

void VideoPreviewImpl::VideoLoadingTimeout()
{
    if (!m_waiting)
        return;
    airplayLog(QsLogging::ErrorLevel, QStringLiteral("Video Loading Timeout."));
    emit VideoLoadingStatus(0);
}
