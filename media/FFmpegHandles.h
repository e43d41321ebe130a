/*
 * Ties FFmpeg's codec contexts, frames, packets and resamplers to unique_ptr types whose deleters
 * call the matching FFmpeg free function.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

#include <memory>

// One owner per FFmpeg handle kind, freed on every path.
struct AVCodecContextDeleter {
    // The free function takes the pointer's address so that it can null it; here that clears only
    // the local parameter.
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct AVFrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct AVPacketDeleter {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct SwrContextDeleter {
    void operator()(SwrContext *context) const { swr_free(&context); }
};

using AVCodecContextPtr = std::unique_ptr<AVCodecContext, AVCodecContextDeleter>;
using AVFramePtr = std::unique_ptr<AVFrame, AVFrameDeleter>;
using AVPacketPtr = std::unique_ptr<AVPacket, AVPacketDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextDeleter>;
