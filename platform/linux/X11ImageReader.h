#pragma once

#include <QRect>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace corvane::platform::x11 {

// Reads rectangles of a drawable as 32-bit pixels (blue, green, red, unused), through a
// shared-memory image when the server offers one, else with plain XGetImage.
class X11ImageReader {
public:
    explicit X11ImageReader(Display *display);
    ~X11ImageReader();
    X11ImageReader(const X11ImageReader &) = delete;
    X11ImageReader &operator=(const X11ImageReader &) = delete;

    // On success the pixels stay readable through data()/stride() until the next read.
    bool read(Drawable drawable, const QRect &rect);
    // The shared-memory image that reads of this size land in (rows width x 4 bytes apart),
    // made when missing; it stays in place while the reads keep this size. Null when the
    // server offers no shared memory: each read then makes a new image.
    unsigned char *sharedImage(const QSize &size);
    const unsigned char *data() const;
    int stride() const;

private:
    bool prepareSharedImage(const QSize &size);
    void releaseImage();

    Display *m_display;
    bool m_useShm = false;
    XShmSegmentInfo m_shm {};
    XImage *m_image = nullptr;
    bool m_imageIsShared = false;
};

} // namespace corvane::platform::x11
