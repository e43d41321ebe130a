#include "VideoPreviewServer.h"

#include "VideoPreviewImpl.h"
#include "decoderThread.h"

#include <QCoreApplication>

#include <atomic>

namespace {
std::atomic<VideoPreviewServer *> sInstance { nullptr };
QMutex sInstanceMutex;
} // namespace

VideoPreviewServer *VideoPreviewServer::instance()
{
    if (VideoPreviewServer *server = sInstance.load())
        return server;
    QMutexLocker lock(&sInstanceMutex);
    if (!sInstance.load()) {
        sInstance = new VideoPreviewServer;
        qAddPostRoutine(&VideoPreviewServer::shutdown);
    }
    return sInstance.load();
}

void VideoPreviewServer::shutdown()
{
    QMutexLocker lock(&sInstanceMutex);
    VideoPreviewServer *server = sInstance.load();
    if (!server)
        return;
    // The decoder first: its stop also releases a data server that waits on the full queue,
    // so the server threads can then be joined.
    server->m_decoder->stop();
    for (const AirTuneReceiverPtr &receiver : server->m_receivers)
        airTuneStop(receiver.get());
}

VideoPreviewServer::VideoPreviewServer()
    : m_decoder(std::make_unique<decoderThread>())
{
    m_decoder->start();
    connect(m_decoder.get(), &decoderThread::RenderFrame, this, &VideoPreviewServer::RenderFrame,
            Qt::DirectConnection);
    startReceiver();
}

VideoPreviewServer::~VideoPreviewServer() = default;

void VideoPreviewServer::startReceiver()
{
    AirTuneReceiverPtr receiver = airTuneInit(this, this, &VideoPreviewServer::onServerStop);
    airTuneStart(receiver.get());
    m_receivers.push_back(std::move(receiver));
}

void VideoPreviewServer::addPreview(VideoPreviewImpl *view)
{
    QMutexLocker lock(&m_viewsMutex);
    if (!m_views.contains(view))
        m_views.append(view);
}

void VideoPreviewServer::removePreview(VideoPreviewImpl *view)
{
    QMutexLocker lock(&m_viewsMutex);
    m_views.removeAll(view);
}

int VideoPreviewServer::previewCount() const
{
    QMutexLocker lock(&m_viewsMutex);
    return m_views.size();
}

void VideoPreviewServer::putCodecData(const uint8_t *data, int length)
{
    m_decoder->putCodecData(data, length);
}

void VideoPreviewServer::putVideoData(const uint8_t *data, int length)
{
    m_decoder->putVideoData(data, length);
}

void VideoPreviewServer::RenderFrame(VideoFrame frame)
{
    // Held while rendering, so a view that unregisters waits until no frame is drawn into it.
    QMutexLocker lock(&m_viewsMutex);
    for (VideoPreviewImpl *view : qAsConst(m_views)) {
        if (view->isActive())
            emit view->signalRenderFrame(frame);
    }
}

void VideoPreviewServer::onServerStop(void *context)
{
    auto *server = static_cast<VideoPreviewServer *>(context);
    if (!server)
        return;
    QMutexLocker lock(&server->m_viewsMutex);
    for (VideoPreviewImpl *view : qAsConst(server->m_views))
        emit view->VideoLoadingStatus(4);
}
