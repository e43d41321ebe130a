/*
 * Listens on a TCP connection for state words, on a thread of its own. The constructor starts the
 * thread at once, and run() connects the socket and serves its events. Arriving text passes from
 * getMessage() through a signal to dealStateMessage(), which clears the reconnect flag on a stop
 * word.
 */
#include "MirrorStateManager.h"

#include "QsLog.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {
// State words are short; a receiver that keeps sending is held to this much in memory.
constexpr qint64 kReadBufferBytes = 64 * 1024;
} // namespace

MirrorStateManager::MirrorStateManager(const QString &host)
    : QThread(nullptr)
    , m_socket(new QTcpSocket)
    , m_host(host)
{
    // Both objects move before the start, so that the slots run in run()'s event loop and not on
    // the creator's thread.
    moveToThread(this);
    m_socket->moveToThread(this);
    start(QThread::InheritPriority);
}

MirrorStateManager::~MirrorStateManager()
{
    quit();
    // Members must outlive run(), which still uses the socket after its loop ends.
    wait();
}

void MirrorStateManager::run()
{
    try {
        m_socket->setReadBufferSize(kReadBufferBytes);
        m_socket->connectToHost(QHostAddress(m_host), m_port, QIODevice::ReadWrite);
        m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        connect(m_socket, SIGNAL(readyRead()), this, SLOT(getMessage()));
        connect(this, SIGNAL(SignalStateMessag(QString)), this, SLOT(dealStateMessage(QString)));
        exec();
    } catch (...) {
        qCritical("(%p): an uncatched exception occured in the thread", static_cast<void *>(this));
    }
    m_socket->close();
    // Deleted here because the socket belongs to this thread.
    delete m_socket;
    m_socket = nullptr;
    QLOG_DEBUG() << "MirrorStateManager thread stopped";
}

void MirrorStateManager::getMessage()
{
    if (m_socket->bytesAvailable() <= 0)
        return;
    QByteArray bytes = m_socket->readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString message = QString::fromUtf8(bytes);
    QLOG_DEBUG() << "Receive command: " << message;
    emit SignalStateMessag(message);
}

void MirrorStateManager::dealStateMessage(QString message)
{
    if (message.contains(QStringLiteral("STOP_MIRROR")))
        m_reconnect = 0;
}
