#pragma once

#include <QSize>

class VideoFrame;

// What a view draws into; the widget that implements it lives with the views. Called on
// the decode thread as well as the GUI thread.
class VideoRenderer {
public:
    virtual ~VideoRenderer() = default;
    // Whether receive() takes frames of that AVPixelFormat as they are (AV_PIX_FMT_NONE:
    // the empty frame that drops the picture).
    virtual bool isSupported(int pixelFormat) const = 0;
    virtual void receive(const VideoFrame &frame) = 0;
    virtual QSize rendererSize() const = 0;
};
