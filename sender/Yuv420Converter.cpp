/*
 * Converts BGRA pictures to planar YUV 4:2:0, choosing the route once in init() and following it
 * for each picture. Whether a scaler exists is the only record of that choice, so init() must have
 * succeeded before convert() is called.
 */
#include "Yuv420Converter.h"

#include "QsLog.h"

#include <libyuv/convert.h>

extern "C" {
#include <libavutil/frame.h>
}

bool Yuv420Converter::init(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    // Dropped first, because a scaler left from an earlier init() would send same-size pictures
    // down the scaling route with the old sizes.
    m_scaler.reset();
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        QLOG_ERROR() << "Yuv420Converter: no conversion from" << sourceWidth << "x" << sourceHeight << "to"
                     << targetWidth << "x" << targetHeight;
        return false;
    }
    // No scaler is made here; 1280 x 720 to 1280 x 720 goes through libyuv.
    if (sourceWidth == targetWidth && sourceHeight == targetHeight)
        return true;
    m_scaler.reset(sws_getContext(sourceWidth, sourceHeight, AV_PIX_FMT_BGRA, targetWidth, targetHeight,
        AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler) {
        QLOG_ERROR() << "Yuv420Converter: no scaler from" << sourceWidth << "x" << sourceHeight << "to" << targetWidth
                     << "x" << targetHeight;
        return false;
    }
    return true;
}

void Yuv420Converter::convert(const unsigned char *picture, int sourceStride, AVFrame *target) const
{
    if (m_scaler) {
        const uint8_t *planes[1] = { picture };
        const int strides[1] = { sourceStride };
        // The whole picture is passed as one slice, from row 0 over all source rows.
        sws_scale(m_scaler.get(), planes, strides, 0, m_sourceHeight, target->data, target->linesize);
        return;
    }
    // libyuv's "ARGB" is the byte order B, G, R, A in memory: the grabbers' BGRA.
    libyuv::ARGBToI420(picture, sourceStride, target->data[0], target->linesize[0], target->data[1],
        target->linesize[1], target->data[2], target->linesize[2], m_sourceWidth, m_sourceHeight);
}
