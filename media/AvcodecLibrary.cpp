// libavcodec, loaded at the first call of one of its functions instead of with the program.
// The library brings about a hundred others (every codec it is built with) that took a fifth
// of the start before the first picture, and nothing at the start codes or decodes. The
// functions the program calls are defined here under FFmpeg's own names; each loads the
// library once, finds its own counterpart there and calls it. Code that calls a function not
// listed here does not link: add it below.
#include "QsLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cerrno>
#include <dlfcn.h>

namespace {

void *library()
{
    static void *const handle = [] {
        void *loaded = dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        if (!loaded) {
            QLOG_ERROR() << "libavcodec cannot be loaded:" << dlerror();
        }
        return loaded;
    }();
    return handle;
}

template <typename Function>
Function *resolve(const char *name)
{
    void *handle = library();
    return handle ? reinterpret_cast<Function *>(dlsym(handle, name)) : nullptr;
}

} // namespace

// Defines the function name with its parameters; without the library it returns failed
// (void() for a function without a result).
#define CORVANE_AVCODEC(result, name, failed, parameters, arguments)                                                 \
    result name parameters                                                                                          \
    {                                                                                                               \
        static decltype(&name) const real = resolve<decltype(name)>(#name);                                        \
        return real ? real arguments : failed;                                                                      \
    }

extern "C" {

CORVANE_AVCODEC(AVPacket *, av_packet_alloc, nullptr, (void), ())
CORVANE_AVCODEC(void, av_packet_free, void(), (AVPacket * *packet), (packet))
CORVANE_AVCODEC(void, av_packet_unref, void(), (AVPacket * packet), (packet))
CORVANE_AVCODEC(int, av_new_packet, AVERROR(ENOSYS), (AVPacket * packet, int size), (packet, size))
CORVANE_AVCODEC(const AVCodec *, avcodec_find_decoder, nullptr, (enum AVCodecID id), (id))
CORVANE_AVCODEC(const AVCodec *, avcodec_find_encoder_by_name, nullptr, (const char *name), (name))
CORVANE_AVCODEC(AVCodecContext *, avcodec_alloc_context3, nullptr, (const AVCodec *codec), (codec))
CORVANE_AVCODEC(void, avcodec_free_context, void(), (AVCodecContext * *context), (context))
CORVANE_AVCODEC(int, avcodec_open2, AVERROR(ENOSYS), (AVCodecContext * context, const AVCodec *codec,
                AVDictionary **options), (context, codec, options))
CORVANE_AVCODEC(int, avcodec_send_packet, AVERROR(ENOSYS), (AVCodecContext * context, const AVPacket *packet),
                (context, packet))
CORVANE_AVCODEC(int, avcodec_receive_frame, AVERROR(ENOSYS), (AVCodecContext * context, AVFrame *frame),
                (context, frame))
CORVANE_AVCODEC(int, avcodec_send_frame, AVERROR(ENOSYS), (AVCodecContext * context, const AVFrame *frame),
                (context, frame))
CORVANE_AVCODEC(int, avcodec_receive_packet, AVERROR(ENOSYS), (AVCodecContext * context, AVPacket *packet),
                (context, packet))

} // extern "C"
