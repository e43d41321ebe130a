/*
 * Copies a window or the desktop into a buffer allocated once, at construction. The constructor
 * settles the size and source offset, and grab passes them unchanged to the copier. The pointer
 * grab returns belongs to this object, and later grabs write to the same memory.
 */
#include "desktop_dccapture.h"

#include "QsLog.h"
#include "Settings.h"
#include "VirtualMonitor.h"

using namespace corvane::platform;

desktop_dccapture::desktop_dccapture(NativeWindow window)
    : m_copier(createWindowCopier(window))
{
    const QList<QRect> screens = screenGeometries();
    // Only a whole-desktop grab (window 0) can move to the extended screen. With that screen to
    // the right of a 1920-wide primary, the offset is (1920, 0).
    if (window == 0 && isExtendScreenEnabled() != 0 && !isVirtualMonitorPrimaryOrAbsent() && screens.size() > 1) {
        // The extended screen: the one after the primary.
        const QRect screen = screens.at(1);
        m_sourceOffset = screen.topLeft();
        m_width = screen.width();
        m_height = screen.height();
    } else {
        const QSize size = windowClientSize(window);
        // A negative size would turn into a huge size_t below. Zero gives an empty buffer instead,
        // which grab answers with null.
        m_width = qMax(0, size.width());
        m_height = qMax(0, size.height());
    }
    // Zeroed: a window that shrank leaves the rest of the picture black, not stale.
    m_buffer.assign(size_t(m_width) * size_t(m_height) * 4, 0);
}

desktop_dccapture::~desktop_dccapture()
{
    QLOG_DEBUG() << "desktop_dccapture::~desktop_dccapture";
}

unsigned char *desktop_dccapture::grab()
{
    if (!m_copier || m_buffer.empty()
        || !m_copier->copy(m_buffer.data(), m_width, m_height, m_sourceOffset, m_drawCursor)) {
        QLOG_DEBUG() << "GetDIBits failed...";
        return nullptr;
    }
    return m_buffer.data();
}
