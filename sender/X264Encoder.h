#pragma once

#include "EncoderSizing.h"
#include "FFmpegHandles.h"
#include "Yuv420Converter.h"

// Standalone H.264 encoder over libavcodec's "libx264", separate from the screen encoders:
// one BGRA picture in, one access unit out.
struct X264EncoderParams {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    int bitRate = 0; // bits per second
    int frameRate = 0;
    int gopSize = 0;
    int unused = 0;
    float qblur = 0;
    float qcompress = 0;
    float maxRateFactor = 0;
    float bufferSizeFactor = 0;
};

struct X264Encoder {
    AVCodecContextPtr context;
    AVFramePtr picture;
    AVPacketPtr packet;
    Yuv420Converter converter;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
};

// Sources larger than 1920 x 1080 by area are fitted into it (turned for portrait); smaller
// ones take the asked output size. Both sides even.
EncodedSize x264OutputSize(const X264EncoderParams &params);

// Null when the encoder cannot be opened; the reason is logged.
X264Encoder *createX264Encoder(const X264EncoderParams &params);
// *outputLength is the capacity of output on entry and the access unit's size on return
// (0 when none came out or it did not fit).
void encodeX264Frame(X264Encoder *encoder, const unsigned char *bgra, unsigned char *output, int *outputLength);
void freeX264Encoder(X264Encoder *encoder);
