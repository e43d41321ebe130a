#include <QDebug>

#include "ScreenDuplicator.h"

#include "X11Handles.h"
#include "X11ImageReader.h"
#include "X11LayoutWatch.h"
#include "X11Pointer.h"

#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

#include <cstring>
#include <vector>

namespace corvane::platform {

namespace {

// Nearest-neighbour copy of a source picture into the target's top-left corner, keeping
// the source's aspect ratio; the rest of the target keeps what it held.
void scaleInto(const unsigned char *source, int sourceWidth, int sourceHeight, int sourceStride,
               unsigned char *target, int targetWidth, int targetHeight)
{
    const double aspect = double(sourceWidth) / double(sourceHeight);
    int width = targetWidth;
    int height = targetHeight;
    if (aspect > 1)
        height = qMin(targetHeight, int(targetWidth / aspect));
    else
        width = qMin(targetWidth, int(targetHeight * aspect));
    for (int y = 0; y < height; ++y) {
        const auto *sourceRow
            = reinterpret_cast<const uint32_t *>(source + size_t(y * sourceHeight / height) * size_t(sourceStride));
        auto *targetRow = reinterpret_cast<uint32_t *>(target + size_t(y) * size_t(targetWidth) * 4);
        for (int x = 0; x < width; ++x)
            targetRow[x] = sourceRow[x * sourceWidth / width];
    }
}

// Screen changes arrive as damage events of the root window; the pointer is drawn by the
// server apart from the screen contents, so its moves are watched separately. The screen
// layout and the pointer's image are asked again only when the server reports a change.
class X11ScreenDuplicator : public ScreenDuplicator {
public:
    X11ScreenDuplicator(x11::DisplayPtr display, int damageEventBase)
        : m_display(std::move(display))
        , m_reader(m_display.get())
        , m_layout(m_display.get())
        , m_damageEventBase(damageEventBase)
    {
        Display *connection = m_display.get();
        m_damage = XDamageCreate(connection, DefaultRootWindow(connection), XDamageReportNonEmpty);
        int errorBase = 0;
        if (XFixesQueryExtension(connection, &m_fixesEventBase, &errorBase))
            XFixesSelectCursorInput(connection, DefaultRootWindow(connection), XFixesDisplayCursorNotifyMask);
        else
            m_fixesEventBase = -1;
    }
    ~X11ScreenDuplicator() override
    {
        if (m_damage)
            XDamageDestroy(m_display.get(), m_damage);
    }

    void setMode(int mode) override { m_mode = mode; }
    void setDrawCursor(bool drawCursor) override { m_drawCursor = drawCursor; }

    int getOutputRect(QRect *rect) override
    {
        *rect = QRect();
        const QList<QRect> &screens = m_layout.monitors();
        if (m_mode == PrimaryScreen)
            *rect = screens.first();
        else if (m_mode == SecondaryScreen && screens.size() > 1)
            *rect = screens.at(1);
        else if (m_mode == AllScreens)
            for (const QRect &screen : screens)
                *rect |= screen;
        return x11::takeLastError() ? -1 : 0;
    }

    int captureFrame(unsigned char *buffer, const QRect &target) override
    {
        QRect output;
        if (const int result = getOutputRect(&output); result < 0)
            return result;
        if (output.isEmpty())
            return 0;
        // A read of another size would replace the block handed out for the old one.
        const bool intoSharedBlock = buffer && buffer == m_sharedBlock;
        if (intoSharedBlock && output.size() != target.size())
            return kWaitTimeout;
        if (!waitForChange())
            return kWaitTimeout;
        Display *display = m_display.get();
        XDamageSubtract(display, m_damage, None, None);
        if (!m_reader.read(DefaultRootWindow(display), output))
            return -1;
        const int targetWidth = target.width();
        const int targetHeight = target.height();
        // Desktop edges are compared: a screen away from the desktop's origin is scaled.
        const bool atOrigin = output.x() + output.width() <= targetWidth && output.y() + output.height() <= targetHeight;
        if (m_reader.data() != buffer) {
            if (!atOrigin) {
                scaleInto(m_reader.data(), output.width(), output.height(), m_reader.stride(), buffer, targetWidth,
                          targetHeight);
                return 0;
            }
            for (int y = 0; y < output.height(); ++y)
                std::memcpy(buffer + (size_t(y) * size_t(targetWidth)) * 4,
                            m_reader.data() + size_t(y) * size_t(m_reader.stride()), size_t(output.width()) * 4);
        }
        // Read in place, a screen away from the origin is already its own picture at the same
        // size; as when scaled, the pointer is left out there.
        if (m_drawCursor && atOrigin) {
            if (m_pointerShapeChanged || m_fixesEventBase < 0) {
                m_pointerShape = x11::fetchPointerShape(display);
                m_pointerShapeChanged = false;
            }
            x11::drawPointerShape(m_pointerShape, m_lastPointer, buffer, targetWidth, targetHeight, targetWidth * 4,
                                  output.topLeft(), true);
        }
        return 0;
    }

    unsigned char *frameBuffer(const QSize &size) override
    {
        // A new block holds no picture yet: the next capture reads the screen, changed or not.
        m_firstFrame = true;
        m_sharedBlock = m_reader.sharedImage(size);
        if (m_sharedBlock)
            return m_sharedBlock;
        m_ownBlock.assign(size_t(qMax(0, size.width())) * size_t(qMax(0, size.height())) * 4, 0);
        return m_ownBlock.data();
    }

private:
    bool takeChange()
    {
        Display *display = m_display.get();
        bool changed = m_firstFrame;
        m_firstFrame = false;
        // The pointer first: events that reach the queue during its round trip are taken
        // below, not left queued where the wait for the connection would not see them.
        if (m_drawCursor) {
            const QPoint pointer = x11::pointerPosition(display);
            changed = pointer != m_lastPointer || changed;
            m_lastPointer = pointer;
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == m_damageEventBase + XDamageNotify)
                changed = true;
            else if (m_fixesEventBase >= 0 && event.type == m_fixesEventBase + XFixesCursorNotify)
                m_pointerShapeChanged = changed = true;
            else if (m_layout.takeEvent(&event))
                changed = true;
        }
        return changed;
    }

    bool waitForChange()
    {
        if (takeChange())
            return true;
        // The damage is reported once until it is taken away: an event already read from the
        // connection must not be waited for there.
        if (XEventsQueued(m_display.get(), QueuedAlready) == 0) {
            pollfd connection { ConnectionNumber(m_display.get()), POLLIN, 0 };
            poll(&connection, 1, kQuietIntervalMs);
        }
        return takeChange();
    }

    x11::DisplayPtr m_display;
    x11::X11ImageReader m_reader;
    // The block handed out by frameBuffer: the reader's shared image, or a block of our own
    // where the server shares no memory.
    unsigned char *m_sharedBlock = nullptr;
    std::vector<unsigned char> m_ownBlock;
    x11::X11LayoutWatch m_layout;
    int m_damageEventBase;
    int m_fixesEventBase = -1;
    x11::PointerShape m_pointerShape;
    bool m_pointerShapeChanged = true;
    Damage m_damage = 0;
    int m_mode = NoScreen;
    bool m_drawCursor = true;
    bool m_firstFrame = true;
    QPoint m_lastPointer;
};

} // namespace

std::unique_ptr<ScreenDuplicator> createScreenDuplicator()
{
    x11::DisplayPtr display = x11::openDisplay();
    if (!display) {
        qInfo() << "createScreenDuplicator: no X display";
        return nullptr;
    }
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (!XDamageQueryExtension(display.get(), &damageEventBase, &damageErrorBase)) {
        qInfo() << "createScreenDuplicator: the X server has no DAMAGE extension";
        return nullptr;
    }
    return std::make_unique<X11ScreenDuplicator>(std::move(display), damageEventBase);
}

} // namespace corvane::platform
