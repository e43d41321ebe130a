#pragma once

#include "FFmpegHandles.h"
#include "VideoFrame.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

// One FFmpeg H.264 decoder set up for low latency. open() builds a fresh codec context
// with the codec configuration as extradata, releasing the previous one.
class H264Decoder : public QObject {
    Q_OBJECT
public:
    explicit H264Decoder(QObject *parent = nullptr);
    ~H264Decoder() override;

    bool open(const QByteArray &codecConfig);
    // true when the packet gave a picture (then frame() holds it).
    bool decode(const QByteArray &packet);
    VideoFrame frame() const { return m_frame; }
    void close();

private:
    QMutex m_mutex;
    AVCodecContextPtr m_context;
    AVFramePtr m_decoded;
    AVPacketPtr m_packet;
    VideoFrame m_frame;
};
