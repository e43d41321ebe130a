/*
 * Copies part of one window, or of the root window when none is given, into a caller's buffer of
 * 32-bit pixels. Each copier owns its X connection, and its image reader, geometry queries and
 * pointer drawing all use that one.
 */
#include <QDebug>

#include "WindowCopier.h"

#include "X11Handles.h"
#include "X11ImageReader.h"
#include "X11Pointer.h"

#include <cstring>

namespace corvane::platform {

namespace {

class X11WindowCopier : public WindowCopier {
public:
    X11WindowCopier(x11::DisplayPtr display, NativeWindow window)
        : m_display(std::move(display))
        , m_reader(m_display.get())
        , m_window(window ? window : DefaultRootWindow(m_display.get()))
    {
    }

    bool copy(unsigned char *buffer, int width, int height, QPoint sourceOffset, bool drawCursor) override
    {
        // Only what the window has is read: a window smaller than the buffer fills its start.
        Window root = 0;
        int x = 0;
        int y = 0;
        unsigned int windowWidth = 0;
        unsigned int windowHeight = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        // Asked on every copy, since the window can be resized or closed in between.
        if (!XGetGeometry(m_display.get(), m_window, &root, &x, &y, &windowWidth, &windowHeight, &border, &depth)
            || x11::takeLastError())
            return false;
        // For a window of 800 x 600, offset (700, 0) and a 200 x 100 buffer, the area is 100 x 100
        // and the right half of each buffer row keeps its old content.
        const QRect area = QRect(sourceOffset, QSize(width, height)) & QRect(0, 0, int(windowWidth), int(windowHeight));
        if (area.isEmpty() || !m_reader.read(m_window, area))
            return false;
        // Copied row by row because the reader's stride can differ from the buffer's width * 4
        // bytes.
        for (int row = 0; row < area.height(); ++row)
            std::memcpy(buffer + size_t(row) * size_t(width) * 4,
                        m_reader.data() + size_t(row) * size_t(m_reader.stride()), size_t(area.width()) * 4);
        // The buffer's first pixel shows the window's corner plus the offset, which is the origin
        // the pointer is placed against.
        if (drawCursor)
            x11::drawPointer(m_display.get(), buffer, width, height, width * 4, desktopPosition() + sourceOffset,
                             false);
        return true;
    }

private:
    // Where the window's top-left corner is on the desktop: the pointer is known only there.
    QPoint desktopPosition()
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(m_display.get(), m_window, DefaultRootWindow(m_display.get()), 0, 0, &x, &y,
                                   &child)
            || x11::takeLastError())
            return {};
        return QPoint(x, y);
    }

    // Declared first because m_reader and m_window are initialised from it; it is also destroyed
    // last, after the reader that uses the connection.
    x11::DisplayPtr m_display;
    x11::X11ImageReader m_reader;
    Window m_window;
};

} // namespace

std::unique_ptr<WindowCopier> createWindowCopier(NativeWindow window)
{
    x11::DisplayPtr display = x11::openDisplay();
    if (!display) {
        qInfo() << "createWindowCopier: no X display";
        return nullptr;
    }
    return std::make_unique<X11WindowCopier>(std::move(display), window);
}

} // namespace corvane::platform
