#include "SocketOwner.h"

#include "MessengerCodec.h"
#include "QsLog.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
constexpr int kWaitSliceMs = 100;
constexpr int kPacingStepMs = 20;
constexpr qint64 kReadBufferBytes = 256 * 1024;
} // namespace

SocketOwner::SocketOwner(const QString &receiverIp, int connectWaitMs)
    : m_connectWaitMs(connectWaitMs)
    , m_receiverIp(receiverIp)
{
}

SocketOwner::~SocketOwner()
{
    stop(); // run() uses this object's members: end it before they go
}

void SocketOwner::write(QByteArray data)
{
    const QByteArray line = MessengerCodec::toLine(data);
    {
        QMutexLocker lock(&m_queueLock);
        m_queue.enqueue(line);
    }
    wakeUp(); // the loop rests until there is a line to write or something to read
}

void SocketOwner::connectServer(QString receiverIp)
{
    QMutexLocker lock(&m_queueLock);
    m_receiverIp = receiverIp;
}

void SocketOwner::disconnectServer()
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->disconnectFromHost();
    else
        QLOG_DEBUG() << "socketOwner is disconnect";
    wakeUp(); // the loop looks at the connection again
}

QString SocketOwner::receiverIp()
{
    QMutexLocker lock(&m_queueLock);
    return m_receiverIp;
}

bool SocketOwner::takeMessage(QByteArray *message)
{
    QMutexLocker lock(&m_queueLock);
    if (m_queue.isEmpty())
        return false;
    *message = m_queue.dequeue();
    return true;
}

bool SocketOwner::queueEmpty()
{
    QMutexLocker lock(&m_queueLock);
    return m_queue.isEmpty();
}

void SocketOwner::clearQueue()
{
    QMutexLocker lock(&m_queueLock);
    m_queue.clear();
}

void SocketOwner::read()
{
    QLOG_DEBUG() << "SocketOwner::read" << " currentThreadId" << QThread::currentThreadId();
    if (!m_socket || m_socket->bytesAvailable() <= 0)
        return;
    const QByteArray text = m_reader.take(m_socket->readAll());
    for (int dropped = m_reader.takeDroppedCount(); dropped > 0; --dropped)
        QLOG_DEBUG() << "SocketOwner::read drops a line longer than" << LineAssembler::kDefaultMaxLineBytes << "bytes";
    if (!text.isEmpty())
        emit receCmd(QString::fromUtf8(text));
}

void SocketOwner::run()
{
    QLOG_DEBUG() << "SocketOwner::run" << QThread::currentThreadId();
    while (isRunning()) {
        QElapsedTimer attempt;
        attempt.start();
        const QString ip = receiverIp();
        QLOG_DEBUG() << "SocketOwner::run" << "current_ip " << ip;
        m_socket = new QTcpSocket(this);
        m_socket->setReadBufferSize(kReadBufferBytes);
        m_socket->connectToHost(QHostAddress(ip), MessengerCodec::kPort, QIODevice::ReadWrite);
        if (m_socket->waitForConnected(m_connectWaitMs)) {
            QLOG_DEBUG() << "SocketOwner::run" << "connected " << ip;
            serveConnection();
        } else {
            QLOG_DEBUG() << "SocketOwner::run" << "Connect 57395 failed!";
        }
        clearQueue();
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->disconnectFromHost();
            if (m_socket->state() != QAbstractSocket::UnconnectedState)
                m_socket->waitForDisconnected(m_connectWaitMs);
        } else {
            QLOG_DEBUG() << "socketOwner is disconnect";
        }
        delete m_socket;
        m_socket = nullptr;
        // A refused attempt returns at once; without this pause the loop would retry (and
        // log) thousands of times a second.
        while (isRunning() && attempt.elapsed() < m_connectWaitMs)
            QThread::msleep(kPacingStepMs);
    }
    QLOG_DEBUG() << "desktop_event thread exit.";
}

void SocketOwner::serveConnection()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_reader.clear();
    connect(m_socket, &QTcpSocket::readyRead, this, &SocketOwner::read, Qt::DirectConnection);
    emit socketConnectSignal();
    for (;;) {
        if (!isRunning() && queueEmpty())
            break;
        QByteArray line;
        if (takeMessage(&line)) {
            if (m_socket->state() != QAbstractSocket::ConnectedState) {
                QLOG_DEBUG() << "SocketOwner::run" << " break socket disconnect";
                break;
            }
            QLOG_DEBUG() << "SocketOwner::run" << "write pkt data" << line;
            m_socket->write(line);
            m_socket->flush();
            m_socket->waitForBytesWritten(kWaitSliceMs);
        } else if (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() > 0) {
            m_socket->waitForBytesWritten(kWaitSliceMs); // the rest of a line the receiver has not taken yet
        } else if (m_socket->state() == QAbstractSocket::ConnectedState) {
            // At rest until the receiver sends or closes, a line is queued or a stop is asked
            // for; the socket then reads what came (or learns that it closed) without waiting.
            const auto rest = restUntil(int(m_socket->socketDescriptor()), -1);
            if (rest == corvane::platform::WakeableWait::Outcome::Readable && !m_socket->waitForReadyRead(0)
                && m_socket->state() == QAbstractSocket::ConnectedState)
                restUntil(-1, kWaitSliceMs); // readable, yet nothing came: look again later, not at once
        } else {
            restUntil(-1, -1); // closed by the peer: noticed at the next line to write
        }
    }
    disconnect(m_socket, &QTcpSocket::readyRead, this, &SocketOwner::read);
}
