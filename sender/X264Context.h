#pragma once

#include "FFmpegHandles.h"

// The libx264 context both software encoders open: lowest latency ("superfast",
// "zerolatency", no B-frames, one reference, low-delay and fast flags, slice threads) with
// the caller's size, rate and rate control.
struct X264ContextSettings {
    int width = 0;
    int height = 0;
    int frameRate = 0; // frames per second, > 0
    int gopSize = 0;
    int bitRate = 0; // bits per second
    double maxRateFactor = 0;
    double bufferSizeFactor = 0;
    float qcompress = 0;
    float qblur = 0;
};

// Null when libx264 is missing or refuses the settings; the reason is logged with the
// caller's name in front.
AVCodecContextPtr openX264Context(const X264ContextSettings &settings, const char *caller);
