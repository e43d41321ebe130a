#pragma once

// Turns 32-bit BGRA pictures (rows top-down, stride = source width x 4) into H.264 access
// units in Annex B form. Called in this order: init once, then encode/getHeader, close,
// delete; a new size always gets a new encoder object.
class IScreenEncoder {
public:
    virtual ~IScreenEncoder() = default;

    // 0 when the encoder is ready; anything else means it cannot be used.
    virtual int init(int sourceWidth, int sourceHeight, int qualityFlag, int frameRate, int maxWidth,
                     int maxHeight) = 0;
    // The codec configuration (SPS and PPS with start codes). Writes at most capacity bytes:
    // a configuration that does not fit is refused (negative result, *length 0).
    virtual int getHeader(unsigned char *buffer, int capacity, int *length) = 0;
    // One picture to one access unit. Negative: the encoder failed. An access unit larger
    // than capacity is dropped, never written past the buffer; *outputLength stays as the
    // caller set it whenever nothing comes out.
    virtual int encode(const unsigned char *picture, unsigned char *output, int capacity, int *outputLength,
                       int keyFrameHint) = 0;
    virtual int sourceWidth() const = 0;
    virtual int sourceHeight() const = 0;
    virtual int encodedWidth() const = 0;
    virtual int encodedHeight() const = 0;
    virtual int close() = 0;
};
