/*
 * Reads the pointer's image and position from the X server and blends the image into 32-bit pixels
 * in client memory. drawPointer fetches and draws in one go; a caller with many frames can keep a
 * shape from fetchPointerShape and hand it to drawPointerShape, which itself asks the server
 * nothing.
 */
#include <QtGlobal>

#include "X11Pointer.h"

#include "X11Handles.h"

#include <X11/extensions/Xfixes.h>

namespace corvane::platform::x11 {

namespace {

// Premultiplied source over the destination, per colour byte.
uint32_t blendOver(uint32_t destination, uint32_t source)
{
    const uint32_t alpha = source >> 24;
    if (alpha == 0)
        return destination;
    if (alpha == 255)
        return source | 0xFF000000u;
    // The source colour already carries its alpha, so only the destination is scaled. 0x80400000
    // over 0xFF0000FF has alpha 128: red stays 0x40, blue becomes 255 * 127 / 255 = 127, giving
    // 0xFF40007F. The cap at 255 keeps a sum from spilling into the next channel.
    uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (source >> shift) & 0xFF;
        const uint32_t d = (destination >> shift) & 0xFF;
        result |= qMin<uint32_t>(255, s + d * (255 - alpha) / 255) << shift;
    }
    return result;
}

} // namespace

PointerShape fetchPointerShape(Display *display, QPoint *position)
{
    PointerShape shape;
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XFixesQueryExtension(display, &eventBase, &errorBase))
        return shape;
    XFreePtr<XFixesCursorImage> cursor(XFixesGetCursorImage(display));
    if (!cursor)
        return shape;
    shape.width = cursor->width;
    shape.height = cursor->height;
    shape.hotSpot = QPoint(cursor->xhot, cursor->yhot);
    // XFixes hands pixels as longs holding 32-bit premultiplied ARGB.
    shape.pixels.assign(cursor->pixels, cursor->pixels + size_t(cursor->width) * size_t(cursor->height));
    // Written only on success; after a failure the caller's value stands and the shape is empty.
    if (position)
        *position = QPoint(cursor->x, cursor->y);
    return shape;
}

void drawPointerShape(const PointerShape &shape, QPoint position, unsigned char *pixels, int width, int height,
                      int stride, QPoint origin, bool atHotSpot)
{
    if (!pixels || shape.pixels.empty())
        return;
    // Both are desktop coordinates: pointer (1930, 40), origin (1920, 0) and hot spot (4, 4) give
    // (6, 36) in the picture.
    QPoint topLeft = position - origin;
    if (atHotSpot)
        topLeft -= shape.hotSpot;
    if (topLeft.x() < 0 || topLeft.y() < 0)
        return;
    // The loop bounds clip the image at the picture's right and bottom edges.
    for (int row = 0; row < shape.height && topLeft.y() + row < height; ++row) {
        auto *line = reinterpret_cast<uint32_t *>(pixels + size_t(topLeft.y() + row) * size_t(stride));
        for (int column = 0; column < shape.width && topLeft.x() + column < width; ++column)
            line[topLeft.x() + column]
                = blendOver(line[topLeft.x() + column], shape.pixels[size_t(row * shape.width + column)]);
    }
}

void drawPointer(Display *display, unsigned char *pixels, int width, int height, int stride, QPoint origin,
                 bool atHotSpot)
{
    QPoint position;
    const PointerShape shape = fetchPointerShape(display, &position);
    drawPointerShape(shape, position, pixels, width, height, stride, origin, atHotSpot);
}

QPoint pointerPosition(Display *display)
{
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // XQueryPointer also returns False when the pointer is on another X screen; (0, 0) then stands
    // for an unknown position.
    if (!display
        || !XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                          &mask))
        return {};
    return QPoint(rootX, rootY);
}

} // namespace corvane::platform::x11
