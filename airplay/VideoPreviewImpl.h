#pragma once

#include "BgraFrameConverter.h"
#include "VideoFrame.h"

#include <QObject>
#include <QTimer>

#include <atomic>

class VideoRenderer;

// The object behind each video view: the renderer, the loading timer and the flags.
// Frames arrive on the decode thread; the loading status reaches the view queued.
class VideoPreviewImpl : public QObject {
    Q_OBJECT
public:
    static constexpr int kLoadingTimeoutMs = 10000;

    explicit VideoPreviewImpl(VideoRenderer *renderer);

    bool isActive() const { return m_active; }
    // Switching on (status 1, loading) or off (status 3); GUI thread.
    void setActive(bool on);
    // Shortens the loading time-out (tests); the default is kLoadingTimeoutMs.
    void setLoadingTimeoutMs(int timeoutMs) { m_loadingTimeoutMs = timeoutMs; }

signals:
    void VideoLoadingStatus(int status);
    void signalRenderFrame(VideoFrame frame);

public slots:
    void RenderFrame(VideoFrame frame);
    void VideoLoadingTimeout();

private:
    VideoRenderer *m_renderer;
    // Used on the decode thread only.
    BgraFrameConverter m_converter;
    QTimer m_loadingTimer;
    std::atomic<bool> m_active { true };
    std::atomic<bool> m_waiting { false };
    int m_loadingTimeoutMs = kLoadingTimeoutMs;
};
