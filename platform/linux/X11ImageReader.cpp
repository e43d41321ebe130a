#include "X11ImageReader.h"

#include "X11Handles.h"

#include <X11/Xutil.h>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace corvane::platform::x11 {

namespace {

bool isBgrx(const XImage *image)
{
    return image && image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
}

} // namespace

X11ImageReader::X11ImageReader(Display *display)
    : m_display(display)
{
    m_useShm = display && XShmQueryExtension(display);
}

X11ImageReader::~X11ImageReader()
{
    releaseImage();
}

void X11ImageReader::releaseImage()
{
    if (!m_image)
        return;
    if (m_imageIsShared) {
        XShmDetach(m_display, &m_shm);
        XSync(m_display, False);
        shmdt(m_shm.shmaddr);
        m_image->data = nullptr;
    }
    XDestroyImage(m_image);
    m_image = nullptr;
    m_imageIsShared = false;
}

bool X11ImageReader::prepareSharedImage(const QSize &size)
{
    if (m_image && m_imageIsShared && m_image->width == size.width() && m_image->height == size.height())
        return true;
    releaseImage();
    const int screen = DefaultScreen(m_display);
    m_image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen), ZPixmap,
                              nullptr, &m_shm, unsigned(size.width()), unsigned(size.height()));
    if (!isBgrx(m_image)) {
        if (m_image)
            XDestroyImage(m_image);
        m_image = nullptr;
        return false;
    }
    m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(m_image->height), IPC_CREAT | 0600);
    if (m_shm.shmid < 0) {
        XDestroyImage(m_image);
        m_image = nullptr;
        return false;
    }
    m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
    m_shm.readOnly = False;
    const bool attached = m_shm.shmaddr != reinterpret_cast<char *>(-1) && XShmAttach(m_display, &m_shm);
    XSync(m_display, False);
    // Marked for removal at once: the segment goes away with the last detach, even on a crash.
    shmctl(m_shm.shmid, IPC_RMID, nullptr);
    if (!attached || takeLastError()) {
        if (m_shm.shmaddr != reinterpret_cast<char *>(-1))
            shmdt(m_shm.shmaddr);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        m_image = nullptr;
        return false;
    }
    m_imageIsShared = true;
    return true;
}

unsigned char *X11ImageReader::sharedImage(const QSize &size)
{
    if (!m_display || size.isEmpty() || !m_useShm || !prepareSharedImage(size))
        return nullptr;
    if (m_image->bytes_per_line != size.width() * 4) {
        // Rows with padding cannot stand for a picture without gaps.
        releaseImage();
        m_useShm = false;
        return nullptr;
    }
    return reinterpret_cast<unsigned char *>(m_image->data);
}

bool X11ImageReader::read(Drawable drawable, const QRect &rect)
{
    if (!m_display || rect.isEmpty())
        return false;
    if (m_useShm && prepareSharedImage(rect.size())) {
        const bool ok = XShmGetImage(m_display, drawable, m_image, rect.x(), rect.y(), AllPlanes);
        XSync(m_display, False);
        if (ok && !takeLastError())
            return true;
        return false;
    }
    m_useShm = false;
    releaseImage();
    m_image = XGetImage(m_display, drawable, rect.x(), rect.y(), unsigned(rect.width()), unsigned(rect.height()),
                        AllPlanes, ZPixmap);
    if (takeLastError() || !isBgrx(m_image)) {
        releaseImage();
        return false;
    }
    return true;
}

const unsigned char *X11ImageReader::data() const
{
    return m_image ? reinterpret_cast<const unsigned char *>(m_image->data) : nullptr;
}

int X11ImageReader::stride() const
{
    return m_image ? m_image->bytes_per_line : 0;
}

} // namespace corvane::platform::x11
