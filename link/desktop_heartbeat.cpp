#include "desktop_heartbeat.h"

#include "KeepAliveCodec.h"
#include "QsLog.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
constexpr int kPacingStepMs = 20;
// A receiver that never stops sending costs at most this much buffered memory.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kStartMirrorStatus = 34;
constexpr int kStopMirrorStatus = 35;
} // namespace

desktop_heartbeat::desktop_heartbeat(const char *receiverIp)
    : desktop_heartbeat(receiverIp, Timings())
{
}

desktop_heartbeat::desktop_heartbeat(const char *receiverIp, const Timings &timings)
    : m_timings(timings)
    , m_receiverIp(QString::fromLatin1(receiverIp))
{
}

desktop_heartbeat::~desktop_heartbeat()
{
    stop(); // run() uses this object's members: end it before they go
}

void desktop_heartbeat::setStatus(bool mirroring)
{
    m_status = mirroring ? 1 : 0;
}

void desktop_heartbeat::run()
{
    while (isRunning()) {
        QElapsedTimer attempt;
        attempt.start();
        {
            QTcpSocket socket;
            socket.setReadBufferSize(kReadBufferBytes);
            socket.connectToHost(QHostAddress(m_receiverIp), KeepAliveCodec::kPort, QIODevice::ReadWrite);
            if (socket.waitForConnected(m_timings.connectWaitMs) && isRunning())
                exchangeUntilSilent(&socket);
        }
        // A refused connection returns at once: try again only once per connection wait.
        while (isRunning() && attempt.elapsed() < m_timings.connectWaitMs)
            QThread::msleep(kPacingStepMs);
    }
}

void desktop_heartbeat::exchangeUntilSilent(QTcpSocket *socket)
{
    QElapsedTimer sinceExchange;
    bool exchanged = false;
    int failures = 0;
    while (isRunning()) {
        const qint64 untilNext = m_timings.periodMs - sinceExchange.elapsed();
        if (exchanged && untilNext > 0) {
            // At rest until the next exchange is due; a stop ends the rest at once.
            restUntil(-1, int(untilNext));
            continue;
        }
        exchanged = true;
        sinceExchange.start();
        if (sendOptions(socket)) {
            failures = 0;
        } else if (++failures >= m_timings.failuresBeforeReconnect) {
            QLOG_DEBUG() << "heartbeat timeout...";
            return;
        }
    }
}

bool desktop_heartbeat::sendOptions(QTcpSocket *socket)
{
    const QByteArray request = KeepAliveCodec::optionsRequest(m_receiverIp, m_sequence++, readClientName(), m_status);
    if (socket->write(request) < 0) {
        QLOG_INFO() << "HeartBeat failed " << socket->errorString();
        return false;
    }
    socket->flush(); // no event loop here: leftover reply bytes would skip the wait that flushes
    QElapsedTimer waited;
    waited.start();
    if (socket->bytesAvailable() == 0)
        socket->waitForReadyRead(m_timings.replyWaitMs);
    const bool answered = socket->bytesAvailable() > 0;
    // The rest of a reply that comes in pieces is waited for within the same reply time.
    const int restWaitMs = answered ? int(qMax<qint64>(0, m_timings.replyWaitMs - waited.elapsed())) : 0;
    switch (KeepAliveCodec::commandOfBody(KeepAliveCodec::readReplyBody(socket, restWaitMs))) {
    case KeepAliveCodec::Command::StartMirror:
        QLOG_DEBUG() << "recv start command from receiver";
        emit signalCmdFromAirplay(kStartMirrorStatus);
        break;
    case KeepAliveCodec::Command::StopMirror:
        QLOG_DEBUG() << "recv stop command from receiver";
        emit signalCmdFromAirplay(kStopMirrorStatus);
        break;
    case KeepAliveCodec::Command::PauseMirror:
        QLOG_DEBUG() << "recv pause command from receiver";
        break;
    case KeepAliveCodec::Command::None:
        break;
    }
    return answered;
}
