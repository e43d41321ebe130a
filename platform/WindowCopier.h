#pragma once

#include "DesktopGeometry.h"

#include <QPoint>

#include <memory>

namespace corvane::platform {

// Plain copy of a window's client area, or of a part of the desktop, into 32-bit pixels
// (blue, green, red, unused; rows top-down, stride width x 4).
class WindowCopier {
public:
    virtual ~WindowCopier() = default;
    // Copies width x height pixels from sourceOffset; the pointer is drawn in with its
    // image's top-left corner at the pointer position when drawCursor is set. False when
    // the window could not be read.
    virtual bool copy(unsigned char *buffer, int width, int height, QPoint sourceOffset, bool drawCursor) = 0;
};

// Null when there is no desktop to copy from; the reason is logged.
std::unique_ptr<WindowCopier> createWindowCopier(NativeWindow window);

} // namespace corvane::platform
