/*
 * Ties four FFmpeg handle types to the library's own release calls, so that a std::unique_ptr
 * frees them on each way out of a scope.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>

// Owners of the FFmpeg handles the benchmark's tools use.
struct BenchCodecContextDeleter {
    // avcodec_free_context wants the pointer's address because it also nulls it; here it nulls
    // this by-value copy, which is enough.
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct BenchFrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct BenchPacketDeleter {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct BenchSwsDeleter {
    void operator()(SwsContext *context) const { sws_freeContext(context); }
};
using BenchCodecContextPtr = std::unique_ptr<AVCodecContext, BenchCodecContextDeleter>;
using BenchFramePtr = std::unique_ptr<AVFrame, BenchFrameDeleter>;
using BenchPacketPtr = std::unique_ptr<AVPacket, BenchPacketDeleter>;
using BenchSwsPtr = std::unique_ptr<SwsContext, BenchSwsDeleter>;
