/*
 * Prepares pictures for the Quick Sync implementation and passes its results back. init() fits the
 * size, sets up the scaler, picture and header buffer, and hands the parameters on. encode() then
 * either passes the BGRA picture straight through or first scales it to YUV 4:2:0. Both routes
 * depend on the state init() leaves behind.
 */
#include "QSVEncoder.h"

#include "EncoderSizing.h"
#include "QSVEncoderImpl.h"
#include "QsLog.h"
#include "common_utils_windows.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <cstring>

int quickSyncBitRate(int sourceWidth, int sourceHeight, int encodedWidth, int encodedHeight, int frameRate)
{
    const int sourceArea = sourceWidth * sourceHeight;
    // 1920 x 1080 is exactly 2073600 and so not demanding at 30 frames per second, but it is at
    // 60.
    const bool demanding = frameRate > 30 || encodedWidth * encodedHeight > 2073600;
    if (sourceArea > 1296000)
        return demanding ? 10485760 : 5242880;
    const float factor = demanding ? 8.5f : 5.5f;
    // For smaller sources the rate follows the area: 1280 x 720 at 30 frames per second gives
    // 921600 * 5.5 = 5068800, at 60 it gives 7833600.
    return static_cast<int>(float(sourceWidth) * factor * float(sourceHeight));
}

int isQuickSyncUsable()
{
    // The probe runs once, on the first call, and its answer is kept for the life of the process;
    // a table set later does not change it.
    static const int usable = QSVEncoderImpl(quickSyncApi()).isUsable() ? 1 : 0;
    return usable;
}

QSVEncoder::QSVEncoder(const MfxApi &api)
    : m_impl(std::make_unique<QSVEncoderImpl>(api))
{
}

// Defaulted here because unique_ptr needs the complete QSVEncoderImpl to delete it.
QSVEncoder::~QSVEncoder() = default;

int QSVEncoder::init(int sourceWidth, int sourceHeight, int, int frameRate, int maxWidth, int maxHeight)
{
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    const EncodedSize encoded = fitEncodedSize(sourceWidth, sourceHeight, maxWidth, maxHeight);
    m_encodedWidth = encoded.width;
    m_encodedHeight = encoded.height;

    const int pictureWidth = alignUp64(m_encodedWidth);
    m_picture.reset(av_frame_alloc());
    const int pictureBytes = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, pictureWidth, m_encodedHeight, 1);
    m_scaler.reset(sws_getContext(sourceWidth, sourceHeight, AV_PIX_FMT_BGRA, pictureWidth, m_encodedHeight,
        AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_picture || pictureBytes <= 0 || !m_scaler) {
        QLOG_DEBUG() << " Init encoder failed." << MFX_ERR_MEMORY_ALLOC;
        return MFX_ERR_MEMORY_ALLOC;
    }
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = pictureWidth;
    m_picture->height = m_encodedHeight;
    m_picture->pts = 0;
    m_pictureBuffer.assign(size_t(pictureBytes), 0);
    // The frame only points into m_pictureBuffer and does not own the pixels, so the buffer must
    // not be resized while the frame is in use. For 1920 x 1080 it holds 3110400 bytes.
    av_image_fill_arrays(m_picture->data, m_picture->linesize, m_pictureBuffer.data(), AV_PIX_FMT_YUV420P,
        pictureWidth, m_encodedHeight, 1);
    m_header.assign(HeaderCapacity, 0);
    m_headerLength = 0;

    // Direct means that no scaling is needed. The implementation gets this flag's address, and
    // encode() goes by the value it holds after init().
    m_direct = m_encodedWidth == sourceWidth && m_encodedHeight == sourceHeight ? 1 : 0;
    QsvEncodeParams params;
    params.encodedWidth = mfxU16(m_encodedWidth);
    params.encodedHeight = mfxU16(m_encodedHeight);
    params.sourceWidth = mfxU16(sourceWidth);
    params.sourceHeight = mfxU16(sourceHeight);
    // Dividing by 1000 makes the rate fit 16 bits: 10485760 becomes 10485, and the largest rate
    // for a smaller source, 11016000, becomes 11016.
    params.bitRateKbps = mfxU16(quickSyncBitRate(sourceWidth, sourceHeight, m_encodedWidth, m_encodedHeight,
                                    frameRate)
        / 1000);
    params.frameRate = mfxU16(frameRate);
    params.frameRateDenominator = 1;
    params.targetUsage = MFX_TARGETUSAGE_BEST_SPEED;
    params.fourCC = m_direct ? MFX_FOURCC_RGB4 : MFX_FOURCC_NV12;
    // The implementation gets the addresses of the header buffer and its length, so m_header must
    // not be reallocated while it may write there.
    params.header = m_header.data();
    params.headerCapacity = HeaderCapacity;
    params.headerLength = &m_headerLength;

    const mfxStatus result = m_impl->init(params, &m_direct);
    if (result != MFX_ERR_NONE)
        QLOG_DEBUG() << " Init encoder failed." << result;
    else
        QLOG_DEBUG() << " Init encoder result: " << m_direct;
    return result;
}

int QSVEncoder::getHeader(unsigned char *buffer, int capacity, int *length)
{
    if (!buffer || !length || m_headerLength == 0 || m_header.empty())
        return 0;
    // A header that does not fit is refused whole, with length 0 and -1, rather than cut short.
    if (m_headerLength > capacity) {
        *length = 0;
        QLOG_ERROR() << "QSVEncoder::getHeader: configuration of" << m_headerLength << "bytes exceeds" << capacity;
        return -1;
    }
    std::memcpy(buffer, m_header.data(), size_t(m_headerLength));
    *length = m_headerLength;
    return 0;
}

int QSVEncoder::encode(const unsigned char *picture, unsigned char *output, int capacity, int *outputLength, int)
{
    if (m_direct)
        return m_impl->encodeDirect(picture, output, capacity, outputLength);
    if (!picture || !m_scaler)
        return MFX_ERR_NULL_PTR;
    const uint8_t *sourcePlanes[1] = { picture };
    // Source rows are taken as tightly packed, 4 bytes a pixel: 1920 pixels make 7680 bytes.
    const int sourceStrides[1] = { m_sourceWidth * 4 };
    sws_scale(m_scaler.get(), sourcePlanes, sourceStrides, 0, m_sourceHeight, m_picture->data, m_picture->linesize);
    return m_impl->encodeConverted(m_picture->data[0], m_picture->data[1], m_picture->data[2], output, capacity,
        outputLength);
}

int QSVEncoder::close()
{
    // Without a scaler, encode() on the converting route returns MFX_ERR_NULL_PTR until init()
    // succeeds again.
    m_scaler.reset();
    m_picture.reset();
    m_pictureBuffer.clear();
    m_header.clear();
    m_headerLength = 0;
    m_impl->closeAll();
    return 0;
}
