/*
 * Connects to the X server, creates a shared-memory picture the size of the screen, and copies
 * parts of it to the root window. open() must succeed before the drawing and pointer calls, which
 * use the display without checking it. The display, the segment and the QImage over the segment's
 * memory belong together: the QImage owns no pixels, and the segment needs the open display to be
 * released.
 */
#include "ShmScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>

// The shared segment and the XImage over it; detached from the server before the
// memory goes.
struct ShmScreen::Segment {
    Display *display = nullptr;
    XShmSegmentInfo info {};
    XImage *image = nullptr;
    bool attached = false;

    ~Segment()
    {
        if (attached) {
            XShmDetach(display, &info);
            // XShmDetach only queues a request; the round trip makes the server handle it before
            // the memory is unmapped here.
            XSync(display, False);
        }
        if (image) {
            // XDestroyImage is documented to free the pixel data too, but these pixels are shared
            // memory, which shmdt releases below.
            image->data = nullptr;
            XDestroyImage(image);
        }
        if (info.shmaddr)
            shmdt(info.shmaddr);
        if (info.shmid > 0)
            shmctl(info.shmid, IPC_RMID, nullptr);
    }
};

void ShmScreen::DisplayCloser::operator()(_XDisplay *display) const
{
    XCloseDisplay(display);
}

ShmScreen::ShmScreen() = default;

ShmScreen::~ShmScreen()
{
    // The segment's destructor still talks to the server, so it has to run before the display is
    // closed.
    m_segment.reset();
}

bool ShmScreen::open()
{
    m_display.reset(XOpenDisplay(nullptr));
    Display *display = m_display.get();
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "cast_scene: no X display with the shared-memory extension\n");
        return false;
    }
    const int screen = DefaultScreen(display);
    // Depth 24 is what the Format_RGB32 image made below expects, with eight bits for each colour.
    if (DefaultDepth(display, screen) != 24) {
        std::fprintf(stderr, "cast_scene: the X screen must have depth 24\n");
        return false;
    }
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    m_segment = std::make_unique<Segment>();
    m_segment->display = display;
    // Marks "no segment yet", so that a return before shmget succeeds leaves the destructor
    // nothing to remove.
    m_segment->info.shmid = -1;
    m_segment->image = XShmCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, nullptr,
                                       &m_segment->info, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!m_segment->image)
        return false;
    // The row length comes from the XImage, as the server's format may pad rows.
    const size_t bytes = static_cast<size_t>(m_segment->image->bytes_per_line) * static_cast<size_t>(height);
    m_segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_segment->info.shmid < 0)
        return false;
    void *memory = shmat(m_segment->info.shmid, nullptr, 0);
    // shmat reports failure as -1, not as null. Returning before shmaddr is set keeps the
    // destructor from unmapping an address that was never mapped.
    if (memory == reinterpret_cast<void *>(-1))
        return false;
    m_segment->info.shmaddr = static_cast<char *>(memory);
    m_segment->image->data = m_segment->info.shmaddr;
    m_segment->info.readOnly = False;
    if (!XShmAttach(display, &m_segment->info))
        return false;
    m_segment->attached = true;
    hidePointer();
    XSync(display, False);
    // Wraps the shared memory without copying it, so painting into the image writes straight to
    // what the server reads.
    m_image = QImage(reinterpret_cast<uchar *>(m_segment->info.shmaddr), width, height,
                     m_segment->image->bytes_per_line, QImage::Format_RGB32);
    return true;
}

QSize ShmScreen::size() const
{
    return m_image.size();
}

void ShmScreen::put(const QRect &area)
{
    Display *display = m_display.get();
    const int screen = DefaultScreen(display);
    // Picture and root window share one origin, so the same x and y serve as source and
    // destination. False asks for no completion event; the XSync below does the waiting.
    XShmPutImage(display, RootWindow(display, screen), DefaultGC(display, screen), m_segment->image, area.x(),
                 area.y(), area.x(), area.y(), static_cast<unsigned>(area.width()),
                 static_cast<unsigned>(area.height()), False);
    XSync(display, False);
}

// An empty pointer shape on the root window: every sender's pictures then show the scene
// alone, whether it draws the pointer in (ours, without a cursor channel) or leaves it out
// (the peers), and the pointer still moves, so grabbers that watch it still see changes.
void ShmScreen::hidePointer()
{
    Display *display = m_display.get();
    const Window root = RootWindow(display, DefaultScreen(display));
    static const char empty[1] = {0};
    // A mask bit of 0 means the pixel is not drawn, so the cursor's single pixel is transparent
    // and its colours do not matter.
    const Pixmap mask = XCreateBitmapFromData(display, root, empty, 1, 1);
    XColor black {};
    const Cursor cursor = XCreatePixmapCursor(display, mask, mask, &black, &black, 0, 0);
    XDefineCursor(display, root, cursor);
    // The window keeps using the cursor after this; freeing gives up only the client's handle.
    XFreeCursor(display, cursor);
    XFreePixmap(display, mask);
}

void ShmScreen::movePointer(const QPoint &position)
{
    Display *display = m_display.get();
    // Without a source window the move is unconditional, and the position counts from the root
    // window's corner.
    XWarpPointer(display, None, RootWindow(display, DefaultScreen(display)), 0, 0, 0, 0, position.x(), position.y());
}
