#pragma once

#include "FFmpegHandles.h"
#include "SwsContextHandle.h"
#include "VideoFrame.h"

#include <QSize>

#include <memory>

struct AVBufferPool;

// Converts decoded pictures to packed 32-bit BGRA at a view's size. YUV 4:2:0 (what the
// decoder gives) is scaled and converted with vectorised code, about twice as fast as
// libswscale's scaled path to packed RGB; other formats go through libswscale, whose
// context is kept while sizes and formats stay. Pictures come from a pool, so a stream of
// frames allocates nothing once it runs. One converter per thread.
class BgraFrameConverter
{
public:
    BgraFrameConverter();
    ~BgraFrameConverter();
    BgraFrameConverter(const BgraFrameConverter &) = delete;
    BgraFrameConverter &operator=(const BgraFrameConverter &) = delete;

    // Empty when the frame is empty, the size is not positive or the conversion fails.
    VideoFrame convert(const VideoFrame &frame, const QSize &size);

private:
    struct PoolDeleter {
        void operator()(AVBufferPool *pool) const;
    };

    bool preparePool(int bytes);
    bool convertYuv420(const AVFrame &source, AVFrame &target);

    SwsContextPtr m_scaler;
    // The source scaled to the target size, before the conversion to BGRA.
    AVFramePtr m_scaled;
    // A pool lives on until the last of its pictures is released, even past the converter.
    std::unique_ptr<AVBufferPool, PoolDeleter> m_pool;
    int m_poolBytes = 0;
};
