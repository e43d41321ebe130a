#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

// The box's screen encoder: known pictures to H.264 (Annex B) with libx264, set up for
// low latency so every picture gives one access unit at once.
class BoxH264Encoder {
public:
    BoxH264Encoder(int width, int height);
    ~BoxH264Encoder();
    BoxH264Encoder(const BoxH264Encoder &) = delete;
    BoxH264Encoder &operator=(const BoxH264Encoder &) = delete;

    bool isOpen() const;
    // SPS and PPS, sent as the codec configuration.
    QByteArray codecConfig() const;
    // One access unit for the picture (scaled to the encoder's size); a key frame starts a
    // stream a fresh decoder can join.
    QByteArray encode(const QImage &picture, bool keyFrame = false);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    int m_width;
    int m_height;
    qint64 m_pts = 0;
};
