/*
 * Turns each H.264 payload into at most one picture with libavcodec and libswscale, and scores how
 * close two pictures are. A payload that opens with a configuration is stored whole and joined to
 * the front of the next one, so payloads must be fed in the order they were produced. The codec
 * context keeps its reference pictures between calls, so one decoder serves one stream. The error
 * count covers refused packets and damaged frames and is not reset.
 */
#include "TestH264Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <cmath>

struct TestH264Decoder::Handles {
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    ~Handles()
    {
        avcodec_free_context(&context);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

TestH264Decoder::TestH264Decoder()
    : m_handles(new Handles)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    m_handles->context = avcodec_alloc_context3(codec);
    // Frame threading would hold pictures back for some calls; with one thread, decode() can ask
    // for the picture right after sending its packet.
    m_handles->context->thread_count = 1;
    m_handles->context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    avcodec_open2(m_handles->context, codec, nullptr);
    m_handles->frame = av_frame_alloc();
    m_handles->packet = av_packet_alloc();
}

TestH264Decoder::~TestH264Decoder() = default;

QImage TestH264Decoder::decode(const QByteArray &bytes)
{
    // A configuration alone holds no picture: keep it for the next payload, as a receiver
    // does with the type-256 packet.
    const int firstNal = bytes.indexOf(QByteArray::fromHex("000001"));
    // A 4-byte start code is found too, as its last three bytes match. The low five bits of the
    // next byte are the unit type: 0x67 gives 7, a sequence parameter set.
    if (firstNal >= 0 && firstNal + 3 < bytes.size() && (bytes.at(firstNal + 3) & 0x1f) == 7) {
        m_pendingConfig = bytes;
        return {};
    }
    const QByteArray payload = m_pendingConfig + bytes;
    m_pendingConfig.clear();
    AVPacket *packet = m_handles->packet;
    if (av_new_packet(packet, payload.size()) < 0)
        return {};
    memcpy(packet->data, payload.constData(), size_t(payload.size()));
    const int sent = avcodec_send_packet(m_handles->context, packet);
    av_packet_unref(packet);
    if (sent < 0) {
        ++m_errors;
        return {};
    }
    AVFrame *frame = m_handles->frame;
    // A packet that completes no picture gives a null image without raising the error count.
    if (avcodec_receive_frame(m_handles->context, frame) < 0)
        return {};
    if (frame->decode_error_flags)
        ++m_errors;
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    // On a little-endian machine Format_RGB32 lies in memory as blue, green, red, alpha, hence the
    // BGRA target.
    SwsContext *scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                        frame->height, AV_PIX_FMT_BGRA,
                                        // The packed fast path leaves widths that are not a
                                        // multiple of 8 short of their last columns.
                                        SWS_POINT | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND, nullptr, nullptr,
                                        nullptr);
    uint8_t *planes[1] = { image.bits() };
    const int strides[1] = { int(image.bytesPerLine()) };
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
    av_frame_unref(frame);
    return image;
}

double picturePsnr(const QImage &first, const QImage &second)
{
    if (first.size() != second.size() || first.isNull())
        return 0;
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = qRed(rowA[x]) - qRed(rowB[x]);
            const int dg = qGreen(rowA[x]) - qGreen(rowB[x]);
            const int db = qBlue(rowA[x]) - qBlue(rowB[x]);
            squares += dr * dr + dg * dg + db * db;
        }
    }
    const double meanSquare = squares / (3.0 * a.width() * a.height());
    // Equal pictures would divide by zero below, so they get a fixed high score.
    if (meanSquare == 0)
        return 99;
    // A difference of 5 in every channel gives a mean square of 25, so 10 * log10(65025 / 25),
    // about 34.2 dB.
    return 10 * std::log10(255.0 * 255.0 / meanSquare);
}
