#pragma once

#include "BlockingQueue.h"
#include "VideoFrame.h"

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

class H264Decoder;

// Decodes the box's H.264 stream on a thread of its own: frames queue (at most 5, the
// producer waits), are decoded one by one, paced to 10 ms each, and the first five
// pictures after every codec configuration are dropped.
class decoderThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kQueueCapacity = 5;
    static constexpr int kFramesDroppedAfterConfig = 5;
    static constexpr int kPaceMs = 10;

    explicit decoderThread(QObject *parent = nullptr);
    ~decoderThread() override;

    void putCodecData(const uint8_t *data, int length);
    // Blocks while the queue is full.
    void putVideoData(const uint8_t *data, int length);
    // Ends the run loop, also while it waits for a frame; the thread cannot run again.
    void stop();

signals:
    void RenderFrame(VideoFrame frame);

protected:
    void run() override;

private:
    BlockingQueue<QByteArray> m_queue;
    std::unique_ptr<H264Decoder> m_decoder;
    std::mutex m_configMutex;
    QByteArray m_codecData;
    bool m_reopen = true;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_dropCount { kFramesDroppedAfterConfig };
};
