#include "VideoFrame.h"

#include "FFmpegHandles.h"
#include "SwsContextHandle.h"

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

VideoFrame VideoFrame::toBgra(const QSize &size) const
{
    VideoFrame result;
    if (!m_frame || size.width() <= 0 || size.height() <= 0 || width() <= 0 || height() <= 0)
        return result;
    SwsContextPtr scaler(sws_getContext(width(), height(), AVPixelFormat(pixelFormat()), size.width(), size.height(),
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    AVFramePtr converted(av_frame_alloc());
    if (!scaler || !converted)
        return result;
    converted->format = AV_PIX_FMT_BGRA;
    converted->width = size.width();
    converted->height = size.height();
    if (av_frame_get_buffer(converted.get(), 0) < 0)
        return result;
    if (sws_scale(scaler.get(), m_frame->data, m_frame->linesize, 0, height(), converted->data, converted->linesize)
        <= 0)
        return result;
    result.m_frame = shareFrame(std::move(converted));
    return result;
}

QImage VideoFrame::toImage() const
{
    if (!m_frame || pixelFormat() != AV_PIX_FMT_BGRA)
        return QImage();
    const QImage view(m_frame->data[0], width(), height(), m_frame->linesize[0], QImage::Format_ARGB32);
    return view.copy();
}
