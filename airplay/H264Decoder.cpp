#include "H264Decoder.h"

#include "FFmpegLog.h"
#include "FFmpegThreads.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libavutil/mem.h>
}

H264Decoder::H264Decoder(QObject *parent)
    : QObject(parent)
    , m_decoded(av_frame_alloc())
{
    routeFFmpegLogToOurLog();
}

H264Decoder::~H264Decoder() = default;

bool H264Decoder::open(const QByteArray &codecConfig)
{
    QMutexLocker lock(&m_mutex);
    m_context.reset();
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContextPtr context(avcodec_alloc_context3(nullptr));
    bool opened = false;
    if (codec && context) {
        context->codec_type = AVMEDIA_TYPE_VIDEO;
        context->codec_id = AV_CODEC_ID_H264;
        context->pix_fmt = AV_PIX_FMT_YUV420P;
        context->width = 1920;
        context->height = 1080;
        context->flags2 |= AV_CODEC_FLAG2_FAST;
        context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        // Slice threads only: frame threads hold every picture back by one frame per
        // thread (the low-delay flag turns them off anyway).
        context->thread_count = ffmpegSliceThreads();
        context->thread_type = FF_THREAD_SLICE;
        if (!codecConfig.isEmpty()) {
            context->extradata = static_cast<uint8_t *>(av_mallocz(size_t(codecConfig.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
            if (context->extradata) {
                std::memcpy(context->extradata, codecConfig.constData(), size_t(codecConfig.size()));
                context->extradata_size = codecConfig.size();
            }
        }
        opened = avcodec_open2(context.get(), codec, nullptr) == 0;
    }
    // The packet, like the decoder, comes from libavcodec, which the program loads at its
    // first use: not before there is a stream to decode.
    if (opened && !m_packet)
        m_packet.reset(av_packet_alloc());
    opened = opened && m_packet;
    if (opened) {
        m_context = std::move(context);
        qDebug("**************Video decoder found:%p", static_cast<void *>(m_context.get()));
    } else {
        qDebug("decoder open failed");
    }
    return opened;
}

bool H264Decoder::decode(const QByteArray &packet)
{
    QMutexLocker lock(&m_mutex);
    // An empty packet would put the decoder into draining for good: nothing to decode.
    if (!m_context || packet.isEmpty())
        return false;
    if (av_new_packet(m_packet.get(), packet.size()) < 0)
        return false;
    std::memcpy(m_packet->data, packet.constData(), size_t(packet.size()));
    const int sent = avcodec_send_packet(m_context.get(), m_packet.get());
    av_packet_unref(m_packet.get());
    if (sent < 0)
        return false;
    bool gotPicture = false;
    while (avcodec_receive_frame(m_context.get(), m_decoded.get()) == 0) {
        m_frame = VideoFrame::fromAVFrame(m_decoded.get());
        av_frame_unref(m_decoded.get());
        gotPicture = true;
    }
    return gotPicture;
}

void H264Decoder::close()
{
    QMutexLocker lock(&m_mutex);
    m_context.reset();
}
