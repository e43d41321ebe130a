#pragma once

#include "DesktopGeometry.h"
#include "WindowCopier.h"

#include <memory>
#include <vector>

// Standalone copier of one window's client area at the size it had when the grabber was
// made; a later size change is not followed.
struct GdiWindowGrabber {
    corvane::platform::NativeWindow window = 0;
    std::unique_ptr<corvane::platform::WindowCopier> copier;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width x height x 4, rows top-down
    bool drawCursor = false;
};

// Null when the window has no client area or there is no desktop; the reason is logged.
GdiWindowGrabber *createGdiWindowGrabber(corvane::platform::NativeWindow window);
// The pixel buffer, holding the last picture that could be read.
const unsigned char *grabGdiWindow(GdiWindowGrabber *grabber);
void freeGdiWindowGrabber(GdiWindowGrabber *grabber);

struct GdiWindowGrabberDeleter {
    void operator()(GdiWindowGrabber *grabber) const { freeGdiWindowGrabber(grabber); }
};
using GdiWindowGrabberPtr = std::unique_ptr<GdiWindowGrabber, GdiWindowGrabberDeleter>;
