/*
 * Turns a decoded picture into a BGRA picture of the requested size. convert() takes a buffer from
 * a pool, lays a new frame over it and fills it by one of two routes: planar YUV 4:2:0 is scaled
 * first, if needed, and then converted by libyuv, while any other format is scaled and converted
 * in one step by libswscale. The pool, the intermediate picture and the scaler context persist
 * between calls and are replaced when the sizes or formats they were made for change.
 */
#include "BgraFrameConverter.h"

#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
}

namespace
{
constexpr int kRowAlignment = 32;
}

// av_buffer_pool_uninit() wants the address of a pointer, which it sets to null; here that is the
// parameter, a copy of the one unique_ptr held.
void BgraFrameConverter::PoolDeleter::operator()(AVBufferPool *pool) const { av_buffer_pool_uninit(&pool); }

BgraFrameConverter::BgraFrameConverter() = default;
BgraFrameConverter::~BgraFrameConverter() = default;

bool BgraFrameConverter::preparePool(int bytes)
{
    // Only the byte count has to match: 1280x720 and 720x1280 both need 3686400 bytes and can
    // share a pool.
    if (m_pool && m_poolBytes == bytes)
        return true;
    m_pool.reset(av_buffer_pool_init(size_t(bytes), nullptr));
    m_poolBytes = m_pool ? bytes : 0;
    return m_pool != nullptr;
}

VideoFrame BgraFrameConverter::convert(const VideoFrame &frame, const QSize &size)
{
    const AVFrame *source = frame.avFrame();
    if (!source || size.width() <= 0 || size.height() <= 0 || source->width <= 0 || source->height <= 0)
        return VideoFrame();
    // Rows are padded to multiples of 32 bytes, so 100 pixels take 416 bytes instead of 400.
    // av_image_fill_arrays() below must use the same alignment, or its rows would not match this
    // size.
    const int bytes = av_image_get_buffer_size(AV_PIX_FMT_BGRA, size.width(), size.height(), kRowAlignment);
    if (bytes <= 0 || !preparePool(bytes))
        return VideoFrame();
    AVFramePtr converted(av_frame_alloc());
    if (!converted)
        return VideoFrame();
    // The frame owns this reference, so the early returns below give the buffer back to the pool.
    converted->buf[0] = av_buffer_pool_get(m_pool.get());
    if (!converted->buf[0])
        return VideoFrame();
    converted->format = AV_PIX_FMT_BGRA;
    converted->width = size.width();
    converted->height = size.height();
    if (av_image_fill_arrays(converted->data, converted->linesize, converted->buf[0]->data, AV_PIX_FMT_BGRA,
            size.width(), size.height(), kRowAlignment)
        < 0)
        return VideoFrame();
    if (source->format == AV_PIX_FMT_YUV420P) {
        if (!convertYuv420(*source, *converted))
            return VideoFrame();
    } else {
        // Ownership is released first because sws_getCachedContext() either returns the same
        // context or frees it and makes another; keeping the old pointer could free it twice.
        m_scaler.reset(
            sws_getCachedContext(m_scaler.release(), source->width, source->height, AVPixelFormat(source->format),
                size.width(), size.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m_scaler
            || sws_scale(m_scaler.get(), source->data, source->linesize, 0, source->height, converted->data,
                   converted->linesize)
                <= 0)
            return VideoFrame();
    }
    return VideoFrame::fromAVFrame(converted.get());
}

bool BgraFrameConverter::convertYuv420(const AVFrame &source, AVFrame &target)
{
    const AVFrame *picture = &source;
    if (source.width != target.width || source.height != target.height) {
        // The intermediate picture depends on the target size alone, so a source that changes size
        // can go on using it.
        if (!m_scaled || m_scaled->width != target.width || m_scaled->height != target.height) {
            m_scaled.reset(av_frame_alloc());
            if (!m_scaled)
                return false;
            m_scaled->format = AV_PIX_FMT_YUV420P;
            m_scaled->width = target.width;
            m_scaled->height = target.height;
            if (av_frame_get_buffer(m_scaled.get(), kRowAlignment) < 0) {
                // A frame without planes would pass the size check above on the next call and be
                // scaled into.
                m_scaled.reset();
                return false;
            }
        }
        if (libyuv::I420Scale(source.data[0], source.linesize[0], source.data[1], source.linesize[1], source.data[2],
                source.linesize[2], source.width, source.height, m_scaled->data[0], m_scaled->linesize[0],
                m_scaled->data[1], m_scaled->linesize[1], m_scaled->data[2], m_scaled->linesize[2], target.width,
                target.height, libyuv::kFilterBilinear)
            != 0)
            return false;
        picture = m_scaled.get();
    }
    // BT.601 limited range, as libswscale assumes for a stream that declares nothing; libyuv's
    // "ARGB" is the byte order B, G, R, A in memory.
    return libyuv::I420ToARGB(picture->data[0], picture->linesize[0], picture->data[1], picture->linesize[1],
               picture->data[2], picture->linesize[2], target.data[0], target.linesize[0], target.width, target.height)
        == 0;
}
