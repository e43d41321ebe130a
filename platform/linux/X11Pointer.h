#pragma once

#include <QPoint>

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace corvane::platform::x11 {

// Blends the current pointer image into a picture of width x height pixels (row stride in
// bytes) that shows the desktop from origin on. With atHotSpot the image is placed so that
// its hot spot is at the pointer position, otherwise its top-left corner is; an image that
// would start left of or above the picture is not drawn.
void drawPointer(Display *display, unsigned char *pixels, int width, int height, int stride, QPoint origin,
                 bool atHotSpot);

// The pointer's image (premultiplied ARGB, width x height) and its hot spot.
struct PointerShape {
    int width = 0;
    int height = 0;
    QPoint hotSpot;
    std::vector<uint32_t> pixels;
};

// The current pointer image; position (if given) receives the pointer position in desktop
// coordinates. An empty shape when it cannot be read.
PointerShape fetchPointerShape(Display *display, QPoint *position = nullptr);

// drawPointer with a shape fetched earlier and a position known already.
void drawPointerShape(const PointerShape &shape, QPoint position, unsigned char *pixels, int width, int height,
                      int stride, QPoint origin, bool atHotSpot);

// Pointer position in desktop coordinates.
QPoint pointerPosition(Display *display);

} // namespace corvane::platform::x11
