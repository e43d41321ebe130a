#pragma once

// Encoded picture size for a source of sourceWidth x sourceHeight that must fit a box of
// maxWidth x maxHeight by area (portrait sources are fitted to the turned box). Shared by
// every encoder so that they scale alike.
struct EncodedSize {
    int width = 0;
    int height = 0;
};

EncodedSize fitEncodedSize(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight);

// Bit rate (bits per second) of the software encoder, chosen by the source area.
int encoderBitRate(int sourceWidth, int sourceHeight);
