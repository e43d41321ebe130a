#include "FFEncoder.h"

#include "EncoderSizing.h"
#include "FFmpegLog.h"
#include "QsLog.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QThread>

#include <cstring>

FFEncoder::~FFEncoder()
{
    close();
}

int FFEncoder::init(int sourceWidth, int sourceHeight, int qualityFlag, int frameRate, int maxWidth, int maxHeight)
{
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    const EncodedSize encoded = fitEncodedSize(sourceWidth, sourceHeight, maxWidth, maxHeight);
    m_encodedWidth = makeEven(encoded.width);
    m_encodedHeight = makeEven(encoded.height);
    routeFFmpegLogToOurLog();

    m_open = openCodec(qualityFlag, frameRate);
    if (!m_open) {
        QLOG_ERROR() << "FFEncoder::init: libx264 cannot encode" << m_encodedWidth << "x" << m_encodedHeight;
        return 0;
    }
    m_picture.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!m_picture || !m_packet) {
        m_open = false;
        return 0;
    }
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = m_encodedWidth;
    m_picture->height = m_encodedHeight;
    m_picture->pts = 0;
    m_scaler.reset(sws_getContext(sourceWidth, sourceHeight, AV_PIX_FMT_BGRA, m_encodedWidth, m_encodedHeight,
                                  AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
    if (av_frame_get_buffer(m_picture.get(), 0) < 0 || !m_scaler) {
        QLOG_ERROR() << "FFEncoder::init: no picture or scaler for" << sourceWidth << "x" << sourceHeight;
        m_open = false;
    }
    return 0;
}

bool FFEncoder::openCodec(int qualityFlag, int frameRate)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec || m_encodedWidth <= 0 || m_encodedHeight <= 0)
        return false;
    m_context.reset(avcodec_alloc_context3(codec));
    if (!m_context)
        return false;
    AVCodecContext *context = m_context.get();
    const int rate = qMax(1, qMin(frameRate, kMaxFrameRate));
    const int bitRate = encoderBitRate(m_sourceWidth, m_sourceHeight);
    const bool quality = qualityFlag != 0;
    context->width = m_encodedWidth;
    context->height = m_encodedHeight;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational { 1, rate };
    context->framerate = AVRational { rate, 1 };
    // A key picture only every twelve hours of frames: the stream starts with one and the
    // receiver asks for nothing else.
    context->gop_size = rate * 43200;
    context->keyint_min = rate;
    context->max_b_frames = 0;
    context->refs = 1;
    context->bit_rate = bitRate;
    context->rc_max_rate = int64_t(bitRate * (quality ? 1.0 : 0.7));
    context->rc_buffer_size = int(bitRate * (quality ? 1.0 : 0.5));
    context->qcompress = quality ? 1.0f : 0.5f;
    context->qblur = 0.5f;
    context->flags |= AV_CODEC_FLAG_LOW_DELAY | AV_CODEC_FLAG_GLOBAL_HEADER;
    context->flags2 |= AV_CODEC_FLAG2_FAST;
    context->thread_count = QThread::idealThreadCount();
    context->thread_type = FF_THREAD_SLICE;

    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", "superfast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    const int opened = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (opened < 0) {
        QLOG_ERROR() << "FFEncoder::init: opening libx264 failed:" << ffmpegErrorText(opened);
        return false;
    }
    return true;
}

int FFEncoder::getHeader(unsigned char *buffer, int capacity, int *length)
{
    if (!buffer || !length)
        return 0;
    *length = 0;
    if (!m_context || !m_context->extradata)
        return 0;
    const int size = m_context->extradata_size;
    if (size > capacity) {
        QLOG_ERROR() << "FFEncoder::getHeader: configuration of" << size << "bytes exceeds" << capacity;
        return -1;
    }
    std::memcpy(buffer, m_context->extradata, size_t(size));
    *length = size;
    return 0;
}

int FFEncoder::encode(const unsigned char *picture, unsigned char *output, int capacity, int *outputLength, int)
{
    if (!m_open || !picture || !output || !outputLength)
        return 0;
    if (av_frame_make_writable(m_picture.get()) < 0)
        return 0;
    const uint8_t *sourcePlanes[1] = { picture };
    const int sourceStrides[1] = { m_sourceWidth * 4 };
    sws_scale(m_scaler.get(), sourcePlanes, sourceStrides, 0, m_sourceHeight, m_picture->data, m_picture->linesize);
    m_picture->pts += 1;

    if (avcodec_send_frame(m_context.get(), m_picture.get()) < 0)
        return 0;
    if (avcodec_receive_packet(m_context.get(), m_packet.get()) < 0)
        return 0; // held back (or failed): nothing to send this time
    if (m_packet->size > capacity) {
        QLOG_WARN() << QString::asprintf("Frame too large for buffer (size: %d needed: %d)", capacity,
                                         m_packet->size);
    } else {
        std::memcpy(output, m_packet->data, size_t(m_packet->size));
        *outputLength = m_packet->size;
    }
    av_packet_unref(m_packet.get());
    return 0;
}

int FFEncoder::close()
{
    m_scaler.reset();
    m_context.reset();
    m_picture.reset();
    m_packet.reset();
    m_open = false;
    return 0;
}
