/*
 * Reads the pointer's position and, where the XFixes extension exists, its image from an X server.
 * CursorSource::open makes the connection and hands it to the source, which keeps it for all later
 * queries.
 */
#include "CursorSource.h"

#include "X11Handles.h"
#include "X11Monitors.h"
#include "X11Pointer.h"

#include <X11/extensions/Xfixes.h>

namespace corvane::platform {

namespace {

class X11CursorSource : public CursorSource {
public:
    explicit X11CursorSource(x11::DisplayPtr display)
        : m_display(std::move(display))
    {
        int eventBase = 0;
        int errorBase = 0;
        m_hasXFixes = XFixesQueryExtension(m_display.get(), &eventBase, &errorBase);
    }

    CursorState query() override
    {
        CursorState state;
        Display *display = m_display.get();
        const QRect primary = x11::monitorRects(display).first();
        state.primaryScreen = primary.size();
        state.shown = true;
        // Relative to the primary monitor: a pointer at (2000, 100) with that monitor at (1920, 0)
        // gives (80, 100).
        state.position = x11::pointerPosition(display) - primary.topLeft();
        if (!m_hasXFixes)
            return state;
        // Without XFixes or a usable image the state still carries position and screen size.
        x11::XFreePtr<XFixesCursorImage> cursor(XFixesGetCursorImage(display));
        if (!cursor || cursor->width == 0 || cursor->height == 0)
            return state;
        state.hotSpot = QPoint(cursor->xhot, cursor->yhot);
        QImage image(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
        for (int row = 0; row < cursor->height; ++row) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
            // XFixes stores each 32-bit pixel in an unsigned long, 8 bytes wide on 64-bit Linux,
            // so rows cannot be copied as one block.
            for (int column = 0; column < cursor->width; ++column)
                line[column] = QRgb(cursor->pixels[row * cursor->width + column] & 0xffffffffu);
        }
        state.image = image;
        return state;
    }

private:
    x11::DisplayPtr m_display;
    bool m_hasXFixes = false;
};

} // namespace

std::unique_ptr<CursorSource> CursorSource::open()
{
    x11::DisplayPtr display = x11::openDisplay();
    if (!display)
        return nullptr;
    return std::make_unique<X11CursorSource>(std::move(display));
}

} // namespace corvane::platform
