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

CursorDatagram currentCursor(corvane::platform::CursorSource *source)
{
    CursorDatagram datagram;
    if (!source)
        return datagram;
    const corvane::platform::CursorState state = source->query();
    if (!state.shown)
        return datagram;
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
    stopSendMouse();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void desktop_mouse::startSendMouse()
{
    QMutexLocker lock(&m_mutex);
    m_thread = std::make_unique<QThread>();
    moveToThread(m_thread.get());
    connect(m_thread.get(), SIGNAL(started()), this, SLOT(doWork()));
    m_stop.store(0);
    m_thread->start(QThread::InheritPriority);
    while (!m_running.load())
        QThread::msleep(20);
}

void desktop_mouse::stopSendMouse()
{
    QMutexLocker lock(&m_mutex);
    if (!m_running.load())
        return;
    m_stop.store(1);
    while (m_stop.load())
        QThread::msleep(20);
    m_running.store(0);
}

void desktop_mouse::pauseSendMouse(bool paused)
{
    m_paused.store(paused);
}

void desktop_mouse::doWork()
{
    m_running.store(1);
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
        bool sentOnce = false;
        while (m_running.load() && !m_stop.load()) {
            if (sentOnce && sinceSend.elapsed() < kPeriodMs)
                QThread::msleep(ulong(kPeriodMs - sinceSend.elapsed()));
            sentOnce = true;
            if (isExtendScreenEnabled() != 0) { // the receiver shows the extended screen, no cursor of ours
                sinceSend.start();
                continue;
            }
            const QByteArray datagram = currentCursor(source.get()).bytes();
            if (!m_paused.load()) {
                socket.writeDatagram(datagram, address, m_port);
                socket.flush();
            }
            sinceSend.start();
        }
        if (run.elapsed() < 100)
            QThread::msleep(50);
    }
    QThread *worker = QThread::currentThread();
    m_stop.store(0);
    worker->quit();
}
