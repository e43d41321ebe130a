#pragma once

#include "AirTuneReceiver.h"
#include "MirrorFrameSink.h"
#include "VideoFrame.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <memory>
#include <vector>

class VideoPreviewImpl;
class decoderThread;

// The process-wide mirror receiver behind every video view: owns the decode thread and
// the receiver's two servers, feeds the decoder from the data server and fans decoded
// frames out to the registered views on the decode thread.
class VideoPreviewServer : public QObject, public MirrorFrameSink {
    Q_OBJECT
public:
    static VideoPreviewServer *instance();
    // Stops the decode thread and the servers so the process can end cleanly; also runs
    // when the application object is destroyed.
    static void shutdown();

    void addPreview(VideoPreviewImpl *view);
    void removePreview(VideoPreviewImpl *view);
    int previewCount() const;

    void putCodecData(const uint8_t *data, int length) override;
    void putVideoData(const uint8_t *data, int length) override;

    static void onServerStop(void *context);
    void startReceiver();

public slots:
    void RenderFrame(VideoFrame frame);

private:
    VideoPreviewServer();
    ~VideoPreviewServer() override;

    mutable QMutex m_viewsMutex;
    QList<VideoPreviewImpl *> m_views;
    std::unique_ptr<decoderThread> m_decoder;
    std::vector<AirTuneReceiverPtr> m_receivers;
};
