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
    uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (source >> shift) & 0xFF;
        const uint32_t d = (destination >> shift) & 0xFF;
        result |= qMin<uint32_t>(255, s + d * (255 - alpha) / 255) << shift;
    }
    return result;
}

} // namespace

void drawPointer(Display *display, unsigned char *pixels, int width, int height, int stride, QPoint origin,
                 bool atHotSpot)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !pixels || !XFixesQueryExtension(display, &eventBase, &errorBase))
        return;
    XFreePtr<XFixesCursorImage> cursor(XFixesGetCursorImage(display));
    if (!cursor)
        return;
    int left = cursor->x - origin.x();
    int top = cursor->y - origin.y();
    if (atHotSpot) {
        left -= cursor->xhot;
        top -= cursor->yhot;
    }
    if (left < 0 || top < 0)
        return;
    for (int row = 0; row < cursor->height && top + row < height; ++row) {
        auto *line = reinterpret_cast<uint32_t *>(pixels + size_t(top + row) * size_t(stride));
        for (int column = 0; column < cursor->width && left + column < width; ++column) {
            // XFixes hands pixels as longs holding 32-bit premultiplied ARGB.
            const auto source = uint32_t(cursor->pixels[row * cursor->width + column]);
            line[left + column] = blendOver(line[left + column], source);
        }
    }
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
    if (!display
        || !XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                          &mask))
        return {};
    return QPoint(rootX, rootY);
}

} // namespace corvane::platform::x11
