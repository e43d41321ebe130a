/*
 * Polls a loopback UDP socket on its own thread and logs the commands it recognises. start() and
 * stop() steer run() through two atomics: m_running says that the loop is wanted, m_stopRequest
 * asks it to end. run() clears the request once its socket is gone, and stop() blocks until it
 * sees that. The socket is created, read and deleted inside run(), so it belongs to one thread.
 */
#include "LocalConmunicationReceiver.h"

#include "ApiCommands.h"
#include "ApiLines.h"
#include "QsLog.h"

#include <QDebug>
#include <QHostAddress>
#include <QUdpSocket>

namespace {

// Also sets how quickly a stop is noticed: the loop may sleep up to 100 ms before it looks at the
// flags again.
constexpr int kPollMs = 100;
constexpr int kStopStepMs = 20;

const QStringList &recognisedCommands()
{
    static const QStringList commands { QStringLiteral("stopRunning") };
    return commands;
}

} // namespace

LocalConmunicationReceiver::LocalConmunicationReceiver()
    : QThread(nullptr)
{
}

LocalConmunicationReceiver::~LocalConmunicationReceiver()
{
    // stop() returns once the request is cleared, when run() may still be on its last steps;
    // wait() makes sure the thread has ended before the members go.
    stop();
    wait();
}

void LocalConmunicationReceiver::start()
{
    // Both flags are set before the thread begins, so a stop() right after start() already finds
    // it running.
    m_stopRequest = 0;
    m_running = 1;
    QThread::start(QThread::InheritPriority);
}

void LocalConmunicationReceiver::stop()
{
    // Without a running loop nobody would clear the request, and the wait below would not end.
    if (!m_running)
        return;
    m_stopRequest = 1;
    while (m_stopRequest)
        QThread::msleep(kStopStepMs);
}

void LocalConmunicationReceiver::run()
{
    m_socket = new QUdpSocket;
    // Loopback only: nobody else on the network may send it commands.
    if (!m_socket->bind(QHostAddress::LocalHost, kPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        // A failed bind is logged and the loop still runs, without datagrams to read, so that
        // stop() gets its reply as usual.
        QLOG_ERROR() << "LocalConmunicationReceiver::run" << "cannot bind UDP port" << kPort << m_socket->errorString();
    }
    while (m_running && !m_stopRequest) {
        readDatagrams();
        QThread::msleep(kPollMs);
    }
    delete m_socket;
    m_socket = nullptr;
    m_stopRequest = 0;
    m_running = 0;
}

void LocalConmunicationReceiver::readDatagrams()
{
    while (m_socket->hasPendingDatagrams()) {
        // pendingDatagramSize() gives -1 when there is nothing to read; the lower limit of 0 keeps
        // the buffer size valid.
        QByteArray datagram(int(qMax<qint64>(0, m_socket->pendingDatagramSize())), '\0');
        QHostAddress sender;
        m_socket->readDatagram(datagram.data(), datagram.size(), &sender);
        qDebug() << "LocalConmunicationReceiver::run" << "data:" << datagram;
        // One datagram can carry several lines; a line that does not parse is skipped without
        // losing those after it.
        for (const QByteArray &line : ApiLines::splitChunk(datagram)) {
            QJsonObject object;
            if (!ApiLines::parseObject(line, &object))
                continue;
            if (!ApiCommands::commandsIn(object, recognisedCommands()).isEmpty()) {
                QLOG_INFO() << "LocalConmunicationReceiver::run" << "Message: " << QString::fromUtf8(line);
            }
        }
    }
}
