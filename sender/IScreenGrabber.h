#pragma once

// A screen grabber captures the desktop (or one window) into one block of width x height
// 32-bit pixels that it owns: bytes blue, green, red, unused; rows top-down without gaps.
class IScreenGrabber {
public:
    virtual ~IScreenGrabber() = default;

    // Captures one picture; the pixel block, or null when there is nothing to use this time.
    virtual unsigned char *grab() = 0;
    // The pixel block itself, without capturing; callers may write into it.
    virtual unsigned char *buffer() = 0;
    // Bytes of the block: width x height x 4 (0 while the grabber has no size).
    virtual int bufferSize() const = 0;
    virtual void setDrawCursor(bool drawCursor) = 0;
};
