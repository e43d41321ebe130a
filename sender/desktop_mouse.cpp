/*
 * Sends the cursor's position and shape to a receiver over UDP at a fixed period. Each round of
 * doWork queries the cursor source, turns the state into a datagram and writes it, unless sending
 * is paused or the extended screen is in use. The socket and the source are created and destroyed
 * on the worker's thread.
 */
#include "desktop_mouse.h"

#include "CursorDatagram.h"
#include "CursorShape.h"
#include "CursorSource.h"
#include "QsLog.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>

namespace {

// Returns the default datagram, a hidden cursor, both without a source and while the cursor is not
// shown. The caller therefore has something to send in either case, and the receiver learns that
// the cursor went away.
CursorDatagram currentCursor(corvane::platform::CursorSource *source)
{
    CursorDatagram datagram;
    if (!source)
        return datagram;
    const corvane::platform::CursorState state = source->query();
    if (!state.shown)
        return datagram;
    // Subtracting the hot spot gives the image's top-left corner: a pointer at (500, 300) with hot
    // spot (4, 2) becomes (496, 298) before scaling.
    const QPoint position = scaleCursorPosition(state.position - state.hotSpot, state.primaryScreen);
    datagram.visible = true;
    datagram.x = position.x();
    datagram.y = position.y();
    datagram.png = cursorShapePng(state.image);
    return datagram;
}

} // namespace

desktop_mouse::desktop_mouse(const QString &host)
    : m_host(host)
{
}

desktop_mouse::~desktop_mouse()
{
    // The worker's loop uses the members: it ends before any of them goes.
    stopSendMouse();
}

void desktop_mouse::startSendMouse()
{
    m_worker.start(this, SLOT(doWork()));
}

void desktop_mouse::stopSendMouse()
{
    m_worker.stop();
}

void desktop_mouse::pauseSendMouse(bool paused)
{
    m_paused.store(paused);
}

void desktop_mouse::doWork()
{
    m_worker.markRunning();
    {
        QUdpSocket socket;
        const QHostAddress address(m_host);
        std::unique_ptr<corvane::platform::CursorSource> source = corvane::platform::CursorSource::open();
        if (!source) {
            QLOG_WARN() << "No display to read the cursor from; the receiver gets a hidden cursor";
        }
        QElapsedTimer run;
        run.start();
        QElapsedTimer sinceSend;
        // Lets the first round go out without delay and keeps sinceSend from being read before it
        // has been started.
        bool sentOnce = false;
        while (m_worker.keepRunning()) {
            if (sentOnce && sinceSend.elapsed() < kPeriodMs)
                QThread::msleep(ulong(kPeriodMs - sinceSend.elapsed()));
            sentOnce = true;
            if (isExtendScreenEnabled() != 0) { // the receiver shows the extended screen, no cursor of ours
                // Restarted although nothing was sent: otherwise, once the period had passed, the
                // loop would spin without sleeping.
                sinceSend.start();
                continue;
            }
            const QByteArray datagram = currentCursor(source.get()).bytes();
            // A pause holds back only the sending; the cursor is still queried, so the first
            // datagram after it carries the current state.
            if (!m_paused.load()) {
                socket.writeDatagram(datagram, address, m_port);
                socket.flush();
            }
            sinceSend.start();
        }
        if (run.elapsed() < 100)
            QThread::msleep(50);
    }
    // Comes after the inner scope, so the socket and the cursor source are gone before the worker
    // reports its end.
    m_worker.finish();
}
