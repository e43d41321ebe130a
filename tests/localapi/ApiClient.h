#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

// A client of the local control API on this PC: writes request lines and collects the reply
// lines as they arrive.
class ApiClient {
public:
    explicit ApiClient(quint16 port);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray &bytes);
    // The next reply line (with its line feed) that names the reply key, waiting for it; every
    // line before it is kept in the received list.
    QByteArray waitForReply(const QByteArray &replyName, int timeoutMs);
    // Every reply line so far.
    QList<QByteArray> received();
    int count(const QByteArray &replyName);
    // Asks once and waits for the answer, so that the server has set this connection up and
    // every later reply reaches it; then forgets what it received so far.
    bool waitUntilServed(int timeoutMs);

private:
    void readLines();

    QTcpSocket m_socket;
    QByteArray m_pending;
    QList<QByteArray> m_lines;
    int m_consumed = 0;
};
