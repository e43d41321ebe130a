#pragma once

#include <memory>

// A picture made ready for coding: the encoder's own copy of it, in the form it codes.
class EncoderPicture {
public:
    virtual ~EncoderPicture() = default;
};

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

    // Coding in two steps, so that one picture can be made ready while the one before it is
    // coded on another thread: a picture from createPicture is filled by preparePicture and
    // coded (as encode codes) by encodePicture; the two never run on the same picture at once.
    // By default the ready picture is a copy of the BGRA picture, coded through encode.
    virtual std::unique_ptr<EncoderPicture> createPicture();
    virtual void preparePicture(const unsigned char *picture, EncoderPicture *prepared);
    virtual int encodePicture(EncoderPicture *prepared, unsigned char *output, int capacity, int *outputLength,
                              int keyFrameHint);
};
