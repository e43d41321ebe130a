#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>

#include <memory>

struct AVFrame;

// One decoded picture, shared cheaply between the decode thread and the views. An empty
// frame (isValid() false) tells a view to drop its picture.
class VideoFrame {
public:
    VideoFrame() = default;
    // Takes a new reference to the picture's buffers.
    static VideoFrame fromAVFrame(const AVFrame *frame);

    bool isValid() const { return m_frame != nullptr; }
    int width() const;
    int height() const;
    // An AVPixelFormat; AV_PIX_FMT_NONE (-1) for an empty frame.
    int pixelFormat() const;

    // The decoded picture itself; null for an empty frame.
    const AVFrame *avFrame() const { return m_frame.get(); }
    // A BGRA frame as an image over the same pixels (no copy; the image keeps the frame
    // alive and is read-only: writing to it detaches a copy); null for other formats.
    QImage toImage() const;

private:
    std::shared_ptr<AVFrame> m_frame;
};

Q_DECLARE_METATYPE(VideoFrame)
