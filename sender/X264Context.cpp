/*
 * Opens a libx264 encoder context from the caller's settings, filling the context's fields first
 * and passing preset and tune as private options when the codec is opened. A failure on the way
 * returns null, and the owning pointer frees the context.
 */
#include "X264Context.h"

#include "FFmpegLog.h"
#include "FFmpegThreads.h"
#include "ProcessMemory.h"
#include "QsLog.h"

extern "C" {
#include <libavutil/opt.h>
}

AVCodecContextPtr openX264Context(const X264ContextSettings &settings, const char *caller)
{
    corvane::platform::avoidHugePages();
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        QLOG_ERROR() << caller << ": no libx264 encoder";
        return nullptr;
    }
    AVCodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        return nullptr;
    context->width = settings.width;
    context->height = settings.height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick lasts one frame, so timestamps must rise by 1 per picture: at 30 frames per second,
    // pts 30 is one second.
    context->time_base = AVRational { 1, settings.frameRate };
    context->framerate = AVRational { settings.frameRate, 1 };
    context->gop_size = settings.gopSize;
    context->keyint_min = settings.frameRate;
    context->max_b_frames = 0;
    context->refs = 1;
    context->bit_rate = settings.bitRate;
    // Both limits scale with the bit rate: 4000000 with a factor of 1.5 gives 6000000.
    context->rc_max_rate = int64_t(double(settings.bitRate) * settings.maxRateFactor);
    context->rc_buffer_size = int(double(settings.bitRate) * settings.bufferSizeFactor);
    context->qcompress = settings.qcompress;
    context->qblur = settings.qblur;
    context->flags |= AV_CODEC_FLAG_LOW_DELAY | AV_CODEC_FLAG_GLOBAL_HEADER;
    context->flags2 |= AV_CODEC_FLAG2_FAST;
    context->thread_count = ffmpegSliceThreads();
    context->thread_type = FF_THREAD_SLICE;

    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", "superfast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    const int opened = avcodec_open2(context.get(), codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&options);
    if (opened < 0) {
        QLOG_ERROR() << caller << ": opening libx264 failed:" << ffmpegErrorText(opened);
        return nullptr;
    }
    return context;
}
