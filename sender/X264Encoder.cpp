#include "X264Encoder.h"

#include "FFmpegLog.h"
#include "QsLog.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QThread>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kFullHdArea = 1920 * 1080;

bool openContext(X264Encoder &encoder, const X264EncoderParams &params)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        QLOG_ERROR() << "createX264Encoder: no libx264 encoder";
        return false;
    }
    encoder.context.reset(avcodec_alloc_context3(codec));
    if (!encoder.context)
        return false;
    AVCodecContext *context = encoder.context.get();
    context->bit_rate = params.bitRate;
    context->width = encoder.outputWidth;
    context->height = encoder.outputHeight;
    context->flags2 |= AV_CODEC_FLAG2_FAST;
    context->thread_count = QThread::idealThreadCount();
    context->thread_type = FF_THREAD_SLICE;
    context->flags |= AV_CODEC_FLAG_LOW_DELAY | AV_CODEC_FLAG_GLOBAL_HEADER;
    context->time_base = AVRational { 1, params.frameRate };
    context->gop_size = params.gopSize;
    context->keyint_min = params.frameRate;
    context->qblur = params.qblur;
    context->qcompress = params.qcompress;
    context->rc_max_rate = int64_t(double(params.bitRate) * params.maxRateFactor);
    context->rc_buffer_size = int(double(params.bitRate) * params.bufferSizeFactor);
    context->max_b_frames = 0;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->refs = 1;

    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", "superfast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    const int opened = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (opened < 0) {
        QLOG_ERROR() << "createX264Encoder: opening libx264 failed:" << ffmpegErrorText(opened);
        return false;
    }
    return true;
}

} // namespace

EncodedSize x264OutputSize(const X264EncoderParams &params)
{
    EncodedSize size { params.outputWidth, params.outputHeight };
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
    encoder->picture->format = AV_PIX_FMT_YUV420P;
    encoder->picture->width = output.width;
    encoder->picture->height = output.height;
    encoder->picture->pts = 0;
    encoder->converter.reset(sws_getContext(params.sourceWidth, params.sourceHeight, AV_PIX_FMT_BGRA, output.width,
                                            output.height, AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr,
                                            nullptr));
    if (av_frame_get_buffer(encoder->picture.get(), 0) < 0 || !encoder->converter) {
        QLOG_ERROR() << "createX264Encoder: no picture or converter for" << output.width << "x" << output.height;
        return nullptr;
    }
    return encoder.release();
}

void encodeX264Frame(X264Encoder *encoder, const unsigned char *bgra, unsigned char *output, int *outputLength)
{
    if (!outputLength)
        return;
    const int capacity = *outputLength;
    *outputLength = 0;
    if (!encoder || !bgra || !output || av_frame_make_writable(encoder->picture.get()) < 0)
        return;
    const uint8_t *sourcePlanes[1] = { bgra };
    const int sourceStrides[1] = { encoder->sourceWidth * 4 };
    sws_scale(encoder->converter.get(), sourcePlanes, sourceStrides, 0, encoder->sourceHeight,
              encoder->picture->data, encoder->picture->linesize);
    encoder->picture->pts += 1;

    if (avcodec_send_frame(encoder->context.get(), encoder->picture.get()) < 0
        || avcodec_receive_packet(encoder->context.get(), encoder->packet.get()) < 0)
        return;
    AVPacket *packet = encoder->packet.get();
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
