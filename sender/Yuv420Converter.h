#pragma once

#include "SwsContextHandle.h"

struct AVFrame;

// Turns the grabbers' BGRA pictures into the encoders' planar YUV 4:2:0 (BT.601, limited
// range, as libswscale writes it by default). At the same size it converts directly with
// vectorised code: libswscale has no fast path for 32-bit RGB input and spends several
// times as long as the encoder's own share at 1080p. A size change goes through libswscale.
class Yuv420Converter
{
public:
    // False when the sizes cannot be converted; the reason is logged.
    bool init(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    // picture: sourceWidth x sourceHeight BGRA pixels, rows sourceStride bytes apart;
    // target: a writable YUV 4:2:0 frame of the target size.
    void convert(const unsigned char *picture, int sourceStride, AVFrame *target) const;

private:
    SwsContextPtr m_scaler;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
};
