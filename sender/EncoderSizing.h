#pragma once

// Encoded picture size for a source of sourceWidth x sourceHeight that must fit a box of
// maxWidth x maxHeight by area (portrait sources are fitted to the turned box). Shared by
// every encoder so that they scale alike.
struct EncodedSize {
    int width = 0;
    int height = 0;
};

EncodedSize fitEncodedSize(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight);

// YUV 4:2:0 needs even sides: odd ones grow by one.
inline int makeEven(int value)
{
    return (value + 1) & ~1;
}

// Bit rate (bits per second) of the software encoder, chosen by the source area.
int encoderBitRate(int sourceWidth, int sourceHeight);
