/*
 * Decides through a small shared-memory block whether this process is the primary instance, and
 * carries messages from later processes to it over a local socket. Byte 0 of the block tells
 * whether a primary exists, and the number at kCountOffset counts the secondaries; both are
 * changed under the block's lock. join() has to run first, since it creates the block and, for a
 * primary, the server. A later process opens its connection with one announcement, which the
 * primary checks before it passes any following bytes to the owner as signals.
 */
#include "SingleApplicationPrivate.h"

#include "InstanceAnnouncement.h"
#include "QsLog.h"
#include "StaleSharedMemory.h"
#include "UserSession.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QtEndian>

namespace {

const int kAnnouncementWaitMs = 100;

// The caller must be attached to the block and hold its lock, so that reading and raising the
// count form one step.
quint32 readCount(const QSharedMemory &memory)
{
    return qFromLittleEndian<quint32>(static_cast<const char *>(memory.constData()) + SingleApplicationPrivate::kCountOffset);
}

void writeCount(QSharedMemory &memory, quint32 count)
{
    qToLittleEndian(count, static_cast<char *>(memory.data()) + SingleApplicationPrivate::kCountOffset);
}

void setPrimaryFlag(QSharedMemory &memory, char flag)
{
    static_cast<char *>(memory.data())[0] = flag;
}

} // namespace

// The name is derived from the parameter and not from m_options: members are initialised in the
// order of their declaration, and m_options comes after m_serverName.
SingleApplicationPrivate::SingleApplicationPrivate(QObject *owner, int options, int timeoutMs)
    : m_owner(owner)
    , m_serverName(deriveServerName(options & User))
    , m_options(options)
    , m_timeoutMs(timeoutMs)
{
}

// A primary clears its flag under the lock. Secondaries may keep the block alive after it has
// gone, and the next process to start then finds 0 there and takes over as primary.
SingleApplicationPrivate::~SingleApplicationPrivate()
{
    delete m_socket;
    if (m_memory && m_memory->isAttached()) {
        m_memory->lock();
        if (m_server) {
            m_server->close();
            delete m_server;
            m_server = nullptr;
            setPrimaryFlag(*m_memory, 0);
        }
        m_memory->unlock();
    }
    delete m_memory;
}

QString SingleApplicationPrivate::deriveServerName(bool perUser)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The lengths leave out the terminating zero. Each byte hashed here shapes the name, so a
    // change would keep new and old builds from finding each other.
    hash.addData("SingleApplication", 17);
    hash.addData("PlovexScreenShareApp", 20);
    if (perUser)
        hash.addData(corvane::platform::userSessionKey().toUtf8());
    // A slash would act as a directory separator where the name becomes part of a socket path.
    return QString::fromLatin1(hash.result().toBase64().replace('/', '_'));
}

bool SingleApplicationPrivate::join(bool allowSecondary)
{
    // A block left by a crashed primary would otherwise keep its primary flag for ever.
    removeStaleSharedMemory(m_serverName);
    m_memory = new QSharedMemory(m_serverName);
    // create() fails when the block already exists, so of several processes starting together just
    // one gets through here.
    if (m_memory->create(kBlockBytes, QSharedMemory::ReadWrite)) {
        becomePrimary(true, false);
        return true;
    }
    if (m_memory->attach(QSharedMemory::ReadWrite)) {
        m_memory->lock();
        // The block exists but its primary has ended. This process takes over and keeps the count:
        // with 3 stored, the next secondary becomes number 4 and does not repeat a number in use.
        if (static_cast<const char *>(m_memory->constData())[0] == 0) {
            becomePrimary(false, true);
            m_memory->unlock();
            return true;
        }
        if (allowSecondary) {
            // The primary is number 0 and leaves 0 in a new block, so the first secondary becomes
            // 1 and the second 2. The lock is held until the announcement has been tried, and the
            // primary's handler does not need it.
            m_instanceNumber = readCount(*m_memory) + 1;
            writeCount(*m_memory, m_instanceNumber);
            if (m_options & SecondaryNotification)
                announceToPrimary(InstanceAnnouncement::kSecondary);
            m_memory->unlock();
            return true;
        }
        m_memory->unlock();
    }
    // Reached when secondaries are not allowed or attaching failed; the instance number sent is
    // still 0.
    announceToPrimary(InstanceAnnouncement::kNewProcess);
    return false;
}

void SingleApplicationPrivate::becomePrimary(bool resetCount, bool lockHeld)
{
    // A socket file left behind by a crashed process would otherwise make listen() fail because
    // the address is in use.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer;
    m_server->setSocketOptions((m_options & User) ? QLocalServer::UserAccessOption
                                                  : QLocalServer::WorldAccessOption);
    // A failed listen() is only logged. The server object remains, so isPrimary() still returns
    // true and the flag is still set.
    if (!m_server->listen(m_serverName)) {
        QLOG_WARN() << "Single instance: cannot listen on" << m_serverName << ":" << m_server->errorString()
                    << "- later instances cannot reach this one";
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplicationPrivate::slotConnectionEstablished);

    // On takeover join() already holds the lock; unlocking here would release it before join() has
    // finished.
    if (!lockHeld)
        m_memory->lock();
    setPrimaryFlag(*m_memory, 1);
    if (resetCount)
        writeCount(*m_memory, 0);
    if (!lockHeld)
        m_memory->unlock();
    m_instanceNumber = 0;
}

// Connects if needed and sends the announcement once per connection. An open connection returns
// early, because the primary parses an announcement only at the start and would hand a second one
// to the owner as message bytes.
void SingleApplicationPrivate::announceToPrimary(char type)
{
    if (!m_socket)
        m_socket = new QLocalSocket;
    if (m_socket->state() == QLocalSocket::ConnectedState)
        return;
    if (m_socket->state() == QLocalSocket::UnconnectedState || m_socket->state() == QLocalSocket::ClosingState)
        m_socket->connectToServer(m_serverName, QIODevice::ReadWrite);
    if (m_socket->state() == QLocalSocket::ConnectingState)
        m_socket->waitForConnected(m_timeoutMs);
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        m_socket->write(InstanceAnnouncement::build(m_serverName.toLatin1(), type, m_instanceNumber));
        m_socket->flush();
        m_socket->waitForBytesWritten(m_timeoutMs);
    }
}

// The result is that of flush(), not a receipt from the primary. The message is sent without a
// length, so the primary may see it in several pieces or joined to the next one.
bool SingleApplicationPrivate::sendMessage(const QByteArray &message, int timeoutMs)
{
    if (isPrimary()) {
        qDebug("::::::::::::sendMessage fail");
        return false;
    }
    announceToPrimary(InstanceAnnouncement::kMessage);
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    m_socket->write(message);
    const bool flushed = m_socket->flush();
    m_socket->waitForBytesWritten(timeoutMs);
    return flushed;
}

void SingleApplicationPrivate::slotConnectionEstablished()
{
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    const QByteArray name = m_serverName.toLatin1();
    // Six bytes beyond the name are one for the type, four for the instance number and at least
    // one checksum digit. The wait happens once, so a silent client holds up this thread for about
    // 100 ms at most.
    if (socket->bytesAvailable() < name.size() + 6)
        socket->waitForReadyRead(kAnnouncementWaitMs);

    QByteArray head = socket->read(name.size());
    bool valid = head == name;
    char type = 0;
    if (valid) {
        valid = socket->getChar(&type)
            && (type == InstanceAnnouncement::kNewProcess || type == InstanceAnnouncement::kMessage
                || type == InstanceAnnouncement::kSecondary);
        // head collects exactly the bytes the checksum covers: name, type and number, in the order
        // they were received.
        head.append(type);
    }
    quint32 instanceNumber = 0;
    if (valid) {
        const QByteArray number = socket->read(4);
        valid = number.size() == 4;
        if (valid) {
            instanceNumber = qFromLittleEndian<quint32>(number.constData());
            head.append(number);
        }
    }
    if (valid) {
        const QByteArray expected = InstanceAnnouncement::checksumDigits(qChecksum(head.constData(), uint(head.size())));
        valid = socket->read(expected.size()) == expected;
    }
    // The handlers are not connected yet, so closing a rejected socket emits nothing to the owner
    // and it can be deleted at once.
    if (!valid) {
        socket->close();
        delete socket;
        return;
    }

    // aboutToClose comes before the socket drops its buffer, so the handler can still read the
    // last bytes.
    connect(socket, &QLocalSocket::aboutToClose, this,
            [this, socket, instanceNumber]() { slotClientConnectionClosed(socket, instanceNumber); });
    connect(socket, &QLocalSocket::readyRead, this,
            [this, socket, instanceNumber]() { slotDataAvailable(socket, instanceNumber); });
    if (type == InstanceAnnouncement::kNewProcess
        || (type == InstanceAnnouncement::kSecondary && (m_options & SecondaryNotification)))
        QMetaObject::invokeMethod(m_owner, "instanceStarted", Qt::DirectConnection);
    // Message bytes that arrived along with the announcement may not raise another readyRead, so
    // they are delivered here.
    if (socket->bytesAvailable() > 0)
        emitReceived(instanceNumber, socket->readAll());
}

void SingleApplicationPrivate::slotDataAvailable(QLocalSocket *socket, uint instanceNumber)
{
    emitReceived(instanceNumber, socket->readAll());
}

void SingleApplicationPrivate::slotClientConnectionClosed(QLocalSocket *socket, uint instanceNumber)
{
    if (socket->bytesAvailable() > 0)
        emitReceived(instanceNumber, socket->readAll());
    // The socket is still emitting its own signal, so deletion has to wait for the event loop.
    socket->deleteLater();
}

void SingleApplicationPrivate::emitReceived(uint instanceNumber, const QByteArray &bytes)
{
    QMetaObject::invokeMethod(m_owner, "receivedMessage", Qt::DirectConnection, Q_ARG(uint, instanceNumber),
                              Q_ARG(QByteArray, bytes));
}
