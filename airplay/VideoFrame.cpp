#include "VideoFrame.h"

#include "FFmpegHandles.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace {
std::shared_ptr<AVFrame> shareFrame(AVFramePtr frame)
{
    return std::shared_ptr<AVFrame>(frame.release(), AVFrameDeleter());
}
} // namespace

VideoFrame VideoFrame::fromAVFrame(const AVFrame *frame)
{
    VideoFrame result;
    if (!frame)
        return result;
    AVFramePtr copy(av_frame_alloc());
    if (!copy || av_frame_ref(copy.get(), frame) < 0)
        return result;
    result.m_frame = shareFrame(std::move(copy));
    return result;
}

int VideoFrame::width() const
{
    return m_frame ? m_frame->width : 0;
}

int VideoFrame::height() const
{
    return m_frame ? m_frame->height : 0;
}

int VideoFrame::pixelFormat() const
{
    return m_frame ? m_frame->format : AV_PIX_FMT_NONE;
}

QImage VideoFrame::toImage() const
{
    if (!m_frame || pixelFormat() != AV_PIX_FMT_BGRA)
        return QImage();
    // Opaque pixels: drawn as a plain copy, without blending.
    auto *keeper = new std::shared_ptr<AVFrame>(m_frame);
    return QImage(
        static_cast<const uchar *>(m_frame->data[0]), width(), height(), m_frame->linesize[0], QImage::Format_RGB32,
        [](void *frame) { delete static_cast<std::shared_ptr<AVFrame> *>(frame); }, keeper);
}
