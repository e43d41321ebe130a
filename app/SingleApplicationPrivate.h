#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QSharedMemory;

// The instance block and local server behind SingleApplication: the first process of a
// user becomes primary and listens; later ones join as secondaries (counted in the
// block) or, when they cannot join, announce themselves and end.
class SingleApplicationPrivate : public QObject {
    Q_OBJECT
public:
    enum Option { User = 1, SecondaryNotification = 4 };

    // owner receives the signals instanceStarted() and receivedMessage(uint,QByteArray).
    SingleApplicationPrivate(QObject *owner, int options, int timeoutMs);
    ~SingleApplicationPrivate() override;
    SingleApplicationPrivate(const SingleApplicationPrivate &) = delete;
    SingleApplicationPrivate &operator=(const SingleApplicationPrivate &) = delete;

    // False when the process could neither create nor join the block: it has announced
    // itself to the primary and must end.
    bool join(bool allowSecondary);
    bool isPrimary() const { return m_server != nullptr; }
    quint32 instanceNumber() const { return m_instanceNumber; }
    bool sendMessage(const QByteArray &message, int timeoutMs);

    // Base64 of a SHA-256 digest, "/" made "_": the key of the block and the server's name.
    static QString deriveServerName(bool perUser);
    // Byte layout of the instance block.
    static const int kBlockBytes = 8;
    static const int kCountOffset = 4;

private slots:
    void slotConnectionEstablished();
    void slotDataAvailable(QLocalSocket *socket, uint instanceNumber);
    void slotClientConnectionClosed(QLocalSocket *socket, uint instanceNumber);

private:
    void becomePrimary(bool resetCount, bool lockHeld);
    void announceToPrimary(char type);
    void emitReceived(uint instanceNumber, const QByteArray &bytes);

    QSharedMemory *m_memory = nullptr;
    QObject *m_owner;
    QLocalSocket *m_socket = nullptr;
    QLocalServer *m_server = nullptr;
    quint32 m_instanceNumber = 0;
    QString m_serverName;
    int m_options;
    int m_timeoutMs;
};
