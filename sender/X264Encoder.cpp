/*
 * Encodes BGRA pictures to H.264 one at a time through libx264. Creation settles the output size,
 * opens the context and allocates one picture and one packet, which each encode call reuses:
 * convert, send, receive, copy out. Because that state is shared, calls on one encoder must not
 * overlap. The caller owns the returned encoder and gives it back to freeX264Encoder().
 */
#include "X264Encoder.h"

#include "FFmpegLog.h"
#include "QsLog.h"
#include "X264Context.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kFullHdArea = 1920 * 1080;

bool openContext(X264Encoder &encoder, const X264EncoderParams &params)
{
    X264ContextSettings settings;
    settings.width = encoder.outputWidth;
    settings.height = encoder.outputHeight;
    settings.frameRate = params.frameRate;
    settings.gopSize = params.gopSize;
    settings.bitRate = params.bitRate;
    settings.maxRateFactor = params.maxRateFactor;
    settings.bufferSizeFactor = params.bufferSizeFactor;
    settings.qcompress = params.qcompress;
    settings.qblur = params.qblur;
    encoder.context = openX264Context(settings, "createX264Encoder");
    return encoder.context != nullptr;
}

} // namespace

EncodedSize x264OutputSize(const X264EncoderParams &params)
{
    EncodedSize size { params.outputWidth, params.outputHeight };
    // Only the area counts: 2560 x 1440 is fitted, while 2560 x 800 (2048000 pixels, under
    // 2073600) keeps the asked size although it is wider than 1920.
    if (params.sourceWidth * params.sourceHeight > kFullHdArea)
        size = fitEncodedSize(params.sourceWidth, params.sourceHeight, 1920, 1080);
    return EncodedSize { makeEven(size.width), makeEven(size.height) };
}

X264Encoder *createX264Encoder(const X264EncoderParams &params)
{
    if (params.sourceWidth <= 0 || params.sourceHeight <= 0 || params.frameRate <= 0) {
        QLOG_ERROR() << "createX264Encoder: unusable source" << params.sourceWidth << "x" << params.sourceHeight
                     << "at" << params.frameRate << "frames per second";
        return nullptr;
    }
    routeFFmpegLogToOurLog();
    // Held by a unique_ptr until the end, so every early return frees what has been built so far.
    auto encoder = std::make_unique<X264Encoder>();
    encoder->sourceWidth = params.sourceWidth;
    encoder->sourceHeight = params.sourceHeight;
    const EncodedSize output = x264OutputSize(params);
    encoder->outputWidth = output.width;
    encoder->outputHeight = output.height;
    if (!openContext(*encoder, params))
        return nullptr;

    encoder->picture.reset(av_frame_alloc());
    encoder->packet.reset(av_packet_alloc());
    if (!encoder->picture || !encoder->packet)
        return nullptr;
    // av_frame_get_buffer sizes the planes from format, width and height, so these must be set
    // before it is called.
    encoder->picture->format = AV_PIX_FMT_YUV420P;
    encoder->picture->width = output.width;
    encoder->picture->height = output.height;
    encoder->picture->pts = 0;
    if (av_frame_get_buffer(encoder->picture.get(), 0) < 0
        || !encoder->converter.init(params.sourceWidth, params.sourceHeight, output.width, output.height)) {
        QLOG_ERROR() << "createX264Encoder: no picture or converter for" << output.width << "x" << output.height;
        return nullptr;
    }
    return encoder.release();
}

void encodeX264Frame(X264Encoder *encoder, const unsigned char *bgra, unsigned char *output, int *outputLength)
{
    if (!outputLength)
        return;
    // The capacity is saved before the length is zeroed, so every early return below reports that
    // nothing came out.
    const int capacity = *outputLength;
    *outputLength = 0;
    // The encoder may still hold a reference to the last picture's buffers; this gives the frame
    // its own before they are overwritten.
    if (!encoder || !bgra || !output || av_frame_make_writable(encoder->picture.get()) < 0)
        return;
    encoder->converter.convert(bgra, encoder->sourceWidth * 4, encoder->picture.get());
    // The encoder needs rising timestamps; the first picture is sent with pts 1.
    encoder->picture->pts += 1;

    if (avcodec_send_frame(encoder->context.get(), encoder->picture.get()) < 0
        || avcodec_receive_packet(encoder->context.get(), encoder->packet.get()) < 0)
        return;
    AVPacket *packet = encoder->packet.get();
    // An oversized packet is dropped whole, never cut: 50000 bytes for a capacity of 40000 leaves
    // the length at 0.
    if (packet->size > capacity) {
        std::printf("Frame too large for buffer (size: %d needed: %d)\n", capacity, packet->size);
        std::fflush(stdout);
    } else {
        std::memcpy(output, packet->data, size_t(packet->size));
        *outputLength = packet->size;
    }
    av_packet_unref(packet);
}

void freeX264Encoder(X264Encoder *encoder)
{
    delete encoder;
}
