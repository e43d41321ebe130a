#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class QTcpServer;
class QTimer;

// What every TCP endpoint of the box shares: its fixed port, listening or refusing,
// accepting connections (the newest one is the client), closing them, and writing to them
// whole, one byte per write, or as a stream of filler bytes.
class BoxTcpEndpoint : public QObject {
    Q_OBJECT
public:
    ~BoxTcpEndpoint() override;

    bool listen();
    bool isListening() const;
    // Stops listening: further connections are refused.
    void refuse();
    void closeConnections();
    // Aborts the newest connection.
    void dropClient();
    bool hasClient() const { return !m_client.isNull(); }
    // Processes events until a connection has come in.
    bool waitForClient(int timeoutMs);

    // Misbehaviour: every later write goes out one byte at a time, each in its own segment.
    void setSingleByteWrites(bool singleBytes) { m_singleByteWrites = singleBytes; }
    // Misbehaviour: to the newest connection, totalBytes filler bytes (a line that never
    // seems to end; endless while negative), then the tail.
    void sendFiller(qint64 totalBytes, const QByteArray &tail = QByteArray());

protected:
    BoxTcpEndpoint(const QHostAddress &boxAddress, quint16 port, QObject *parent);

    // A new connection, already the client.
    virtual void accepted(QTcpSocket *socket) = 0;
    QTcpSocket *client() const { return m_client; }
    QTcpServer *server() const { return m_server; }
    void write(QTcpSocket *socket, const QByteArray &bytes);
    // Filler bytes with never more than a mebibyte waiting in this process.
    void stream(QTcpSocket *socket, qint64 totalBytes, const QByteArray &tail = QByteArray());

private:
    void acceptConnections();
    void writeOneByteEach();

    QHostAddress m_boxAddress;
    quint16 m_port;
    QTcpServer *m_server;
    QPointer<QTcpSocket> m_client;
    bool m_singleByteWrites = false;
    QHash<QTcpSocket *, QByteArray> m_byteQueues;
    QTimer *m_byteTimer;
};
