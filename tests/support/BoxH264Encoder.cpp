/*
 * Turns pictures into H.264 through libx264, one picture per call. The constructor opens the codec
 * and prepares one frame, one packet and one scaler that encode() reuses for each picture. If the
 * codec can't be opened, its handle stays null, and isOpen(), codecConfig() and encode() all go by
 * that.
 */
#include "BoxH264Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

struct BoxH264Encoder::Handles {
    struct CodecFree {
        // The FFmpeg function takes the address of a pointer and nulls it, which here is only the
        // local copy.
        void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
    };
    struct FrameFree {
        void operator()(AVFrame *f) const { av_frame_free(&f); }
    };
    struct PacketFree {
        void operator()(AVPacket *p) const { av_packet_free(&p); }
    };
    struct SwsFree {
        void operator()(SwsContext *s) const { sws_freeContext(s); }
    };
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    std::unique_ptr<AVFrame, FrameFree> frame;
    std::unique_ptr<AVPacket, PacketFree> packet;
    std::unique_ptr<SwsContext, SwsFree> scaler;
};

BoxH264Encoder::BoxH264Encoder(int width, int height)
    : m_handles(std::make_unique<Handles>())
    , m_width(width)
    , m_height(height)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return;
    m_handles->codec.reset(avcodec_alloc_context3(codec));
    AVCodecContext *c = m_handles->codec.get();
    c->width = width;
    c->height = height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational { 1, 25 };
    c->gop_size = 25;
    // B-frames would make the encoder hold pictures back to reorder them.
    c->max_b_frames = 0;
    // Puts SPS and PPS in extradata, where codecConfig() reads them, instead of in the packets, so
    // a decoder needs that data first.
    c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(c->priv_data, "preset", "ultrafast", 0);
    av_opt_set(c->priv_data, "tune", "zerolatency", 0);
    av_opt_set(c->priv_data, "crf", "18", 0);
    if (avcodec_open2(c, codec, nullptr) < 0) {
        m_handles->codec.reset();
        return;
    }
    m_handles->frame.reset(av_frame_alloc());
    m_handles->frame->format = AV_PIX_FMT_YUV420P;
    m_handles->frame->width = width;
    m_handles->frame->height = height;
    av_frame_get_buffer(m_handles->frame.get(), 0);
    m_handles->packet.reset(av_packet_alloc());
    m_handles->scaler.reset(sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr));
}

BoxH264Encoder::~BoxH264Encoder() = default;

bool BoxH264Encoder::isOpen() const
{
    return m_handles->codec != nullptr;
}

QByteArray BoxH264Encoder::codecConfig() const
{
    const AVCodecContext *c = m_handles->codec.get();
    return c ? QByteArray(reinterpret_cast<const char *>(c->extradata), c->extradata_size) : QByteArray();
}

QByteArray BoxH264Encoder::encode(const QImage &picture, bool keyFrame)
{
    if (!isOpen())
        return {};
    // On a little-endian machine ARGB32 lies in memory as B, G, R, A, which is the BGRA layout the
    // scaler was created for. Scaling ignores the aspect ratio.
    const QImage source = picture.scaled(m_width, m_height).convertToFormat(QImage::Format_ARGB32);
    AVFrame *frame = m_handles->frame.get();
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before it is overwritten.
    av_frame_make_writable(frame);
    const uint8_t *planes[1] = { source.constBits() };
    const int strides[1] = { int(source.bytesPerLine()) };
    sws_scale(m_handles->scaler.get(), planes, strides, 0, m_height, frame->data, frame->linesize);
    // Timestamps must rise from picture to picture; one step is 1/25 s.
    frame->pts = m_pts++;
    frame->pict_type = keyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    QByteArray unit;
    if (avcodec_send_frame(m_handles->codec.get(), frame) < 0)
        return unit;
    while (avcodec_receive_packet(m_handles->codec.get(), m_handles->packet.get()) == 0) {
        unit += QByteArray(reinterpret_cast<const char *>(m_handles->packet->data), m_handles->packet->size);
        av_packet_unref(m_handles->packet.get());
    }
    return unit;
}
