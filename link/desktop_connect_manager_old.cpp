/*
 * Holds one connection to a receiver's command channel, probes it at intervals and reports its
 * state through report_status_signal. run() makes a single attempt and serves a single session:
 * after Failed, Lost or a stop it returns without reconnecting.
 */
#include "desktop_connect_manager_old.h"

#include "CommandChannel.h"
#include "QsLog.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
// Connecting comes first, then Failed or, at the first answer, Connected. Lost can follow
// Connecting directly when the receiver never answers.
enum Report { Connecting = 0, Connected = 1, Lost = 2, Failed = 3 };
// What the receiver answers is never looked at; keep at most this much of it.
constexpr qint64 kReadBufferBytes = 64 * 1024;
} // namespace

desktop_connect_manager_old::desktop_connect_manager_old(const QString &receiverIp)
    : desktop_connect_manager_old(receiverIp, Timings())
{
}

desktop_connect_manager_old::desktop_connect_manager_old(const QString &receiverIp, const Timings &timings)
    : m_timings(timings)
    , m_receiverIp(receiverIp)
{
}

desktop_connect_manager_old::~desktop_connect_manager_old()
{
    stop(); // run() uses this object's members: end it before they go
}

void desktop_connect_manager_old::run()
{
    auto *socket = new QTcpSocket;
    socket->setReadBufferSize(kReadBufferBytes);
    socket->connectToHost(QHostAddress(m_receiverIp), CommandChannel::kPort, QIODevice::ReadWrite);
    emit report_status_signal(Connecting);
    if (!socket->waitForConnected(m_timings.connectWaitMs)) {
        emit report_status_signal(Failed);
        socket->deleteLater();
        return;
    }
    int missed = 0;
    bool answered = false;
    QElapsedTimer sinceProbe;
    bool probed = false;
    while (isRunning()) {
        // The first round probes at once; probed also keeps elapsed() from being read before the
        // timer has started.
        if (!probed || sinceProbe.elapsed() >= m_timings.probePeriodMs) {
            socket->write(CommandChannel::olderReceiverProbe(readClientName()));
            socket->flush();
            sinceProbe.start();
            probed = true;
            // Counts the probe as unanswered until bytes arrive. A silent round that sent one adds
            // two, here and at the timeout, so missedLimit is not a number of probes.
            ++missed;
        }
        if (socket->state() != QAbstractSocket::ConnectedState) {
            QLOG_DEBUG() << "desktop_connect_manager_old::run" << "the socket is not Connected";
            emit report_status_signal(Lost);
            break;
        }
        // waitForReadyRead waits for new data, so bytes already buffered are checked first;
        // otherwise they could go unnoticed for a full wait.
        if (socket->bytesAvailable() > 0 || socket->waitForReadyRead(m_timings.replyWaitMs)) {
            if (!answered) {
                answered = true;
                emit report_status_signal(Connected);
            }
            socket->readAll();
            missed = 0;
        } else {
            QLOG_DEBUG() << "heart beat timeout count ++";
            if (++missed >= m_timings.missedLimit) {
                QLOG_DEBUG() << "desktop_connect_manager timeout...";
                emit report_status_signal(Lost);
                break;
            }
        }
    }
    socket->deleteLater();
}
