/*
 * Input calls from other code become command-channel messages on one mutex-guarded queue, and the
 * worker thread in run() writes them to the receiver in the order they were queued. Building,
 * logging and queueing happen in the caller's thread, so a caller waits for the lock at most and
 * not for the network. Messages queued while the connection is being made wait for it; if it
 * cannot be made, they are discarded. Ending the worker normally lets the queue run empty first.
 */
#include "desktop_eventhelper.h"

#include "CommandChannel.h"
#include "MoveThrottle.h"
#include "QsLog.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {
constexpr int kConnectWaitMs = 3000;
constexpr int kWriteWaitMs = 100;
// An idle worker sleeps this long between looks at the queue, so it bounds the delay added to the
// first message after a pause.
constexpr int kIdlePollMs = 5;
} // namespace

desktop_eventhelper::desktop_eventhelper(const QString &receiverIp)
    : m_receiverIp(receiverIp)
{
    QLOG_DEBUG() << "desktop_eventhelper::desktop_eventhelper";
}

desktop_eventhelper::~desktop_eventhelper()
{
    stop(); // run() uses this object's members: end it before they go
}

// Appends under the lock that takeMessage() also takes. The log line is written while the lock is
// held, so logged messages appear in the order they are sent. Logged::No is for callers that log
// for themselves or send too often to log.
void desktop_eventhelper::queue(const QByteArray &message, Logged logged)
{
    QMutexLocker lock(&m_mutex);
    m_queue.enqueue(message);
    if (logged == Logged::Yes) {
        QLOG_DEBUG() << message;
    }
}

// The empty check and the removal share one lock, so the queue cannot change between them. It does
// not wait for a message, and leaves the output untouched when it returns false.
bool desktop_eventhelper::takeMessage(QByteArray *message)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty())
        return false;
    *message = m_queue.dequeue();
    return true;
}

void desktop_eventhelper::clearDraw()
{
    queue(CommandChannel::clearDraw(), Logged::Yes);
}

void desktop_eventhelper::keySendEvent(int code)
{
    const QByteArray message = CommandChannel::keyEvent(code);
    QLOG_DEBUG() << "desktop_eventhelper::keySendEvent" << ":" << message;
    queue(message, Logged::No);
}

void desktop_eventhelper::sendMenuKeyEvent(int code)
{
    queue(CommandChannel::menuKeyEvent(code), Logged::Yes);
}

void desktop_eventhelper::sendInputContentEvent(const QString &text)
{
    const QByteArray message = CommandChannel::inputContent(text);
    QLOG_DEBUG() << "desktop_eventhelper::sendInputContentEvent" << ":" << message;
    queue(message, Logged::No);
}

void desktop_eventhelper::sendStartTvMirror()
{
    queue(CommandChannel::startTvMirror(), Logged::Yes);
}

void desktop_eventhelper::sendStopTvMirror()
{
    QLOG_DEBUG() << "desktop_eventhelper::sendStopTvMirror";
    queue(CommandChannel::stopTvMirror(), Logged::No);
}

void desktop_eventhelper::sendDrawEnabled(bool on)
{
    queue(CommandChannel::drawEnabled(on), Logged::Yes);
}

void desktop_eventhelper::sendPenStyle(int argb, int width)
{
    queue(CommandChannel::penStyle(argb, width), Logged::Yes);
}

void desktop_eventhelper::sendTouchPressEvent(const QSize &viewSize, const QPointF &localPosition)
{
    queue(CommandChannel::touchPress(CommandChannel::scaledPoint(viewSize, localPosition)), Logged::Yes);
}

void desktop_eventhelper::sendTouchMoveEvent(const QSize &viewSize, const QPointF &localPosition)
{
    // A refused move is dropped before it is scaled or queued. Press and release do not pass
    // through the throttle, so a gesture keeps its start and its end however many moves are lost.
    // The throttle is one for the whole process, not one per object.
    if (!MoveThrottle::processWide().admit(MoveThrottle::clockMs()))
        return;
    queue(CommandChannel::touchMove(CommandChannel::scaledPoint(viewSize, localPosition)), Logged::No);
}

void desktop_eventhelper::sendTouchReleaseEvent(
    const QSize &viewSize, const QPointF &localPosition, Qt::MouseButton button)
{
    const QPoint point = CommandChannel::scaledPoint(viewSize, localPosition);
    // A right-button release goes out as a long press in place of the touch release; every other
    // button gives a plain release.
    queue(button == Qt::RightButton ? CommandChannel::longPress(point) : CommandChannel::touchRelease(point),
        Logged::Yes);
}

void desktop_eventhelper::sendPaintPressEvent(const QSize &viewSize, const QPointF &localPosition)
{
    queue(CommandChannel::paintPress(CommandChannel::scaledPoint(viewSize, localPosition)), Logged::No);
}

void desktop_eventhelper::sendPaintMoveEvent(const QSize &viewSize, const QPointF &localPosition)
{
    queue(CommandChannel::paintMove(CommandChannel::scaledPoint(viewSize, localPosition)), Logged::No);
}

void desktop_eventhelper::sendPaintReleaseEvent(const QSize &viewSize, const QPointF &localPosition)
{
    queue(CommandChannel::paintRelease(CommandChannel::scaledPoint(viewSize, localPosition)), Logged::No);
}

void desktop_eventhelper::run()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(m_receiverIp), CommandChannel::kPort, QIODevice::ReadWrite);
    if (socket.waitForConnected(kConnectWaitMs)) {
        // Turns off the joining of small packets, which would hold back short input messages.
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        for (;;) {
            // Read the flag before the queue: a message queued just before stop still goes out.
            const bool running = isRunning();
            QByteArray message;
            if (!takeMessage(&message)) {
                // Ends only when the flag was already down before the queue was found empty. If
                // stop comes just after the flag was read as true, this pass sleeps 5 ms, and the
                // next one reads false but still sends whatever is queued before leaving.
                if (!running)
                    break;
                QThread::msleep(kIdlePollMs);
                continue;
            }
            socket.write(message);
            socket.flush();
            // This thread has no event loop to push data out, so the wait does it. Bytes unsent
            // after 100 ms stay in the socket's buffer.
            socket.waitForBytesWritten(kWriteWaitMs);
        }
    } else {
        QLOG_DEBUG() << "eventHelper Connect 8121 failed!";
    }
    // Callers may still be queueing, so clearing needs the lock; it is released before the socket
    // closes so that they are not held up.
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
    lock.unlock();
    socket.close();
    QLOG_DEBUG() << "desktop_event thread exit.";
}
