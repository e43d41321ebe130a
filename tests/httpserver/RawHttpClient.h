#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>

// A client that speaks raw bytes to the file sharing server on loopback. Every wait spins
// the event loop, since the server accepts in the test's own (GUI) thread.
class RawHttpClient {
public:
    RawHttpClient();

    bool connectToServer(const QString &host = QStringLiteral("127.0.0.1"), quint16 port = 8888);
    void send(const QByteArray &bytes);
    bool waitForBytes(int count, int timeoutMs = 5000);
    bool waitForClosed(int timeoutMs = 5000);
    // Sends the request and waits for the answer to end: its byte count, or the close.
    QByteArray exchange(const QByteArray &request, int answerBytes, int timeoutMs = 5000);

    const QByteArray &received() const { return m_received; }
    bool isClosed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
    bool m_wasConnected = false;
};

// Spins the event loop until the condition holds or the time is up.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The head of an answer (up to the blank line) and its body, de-chunked when chunked.
struct ParsedAnswer {
    QByteArray statusLine;
    QByteArray head;
    QByteArray body;
    bool complete = false;
};
ParsedAnswer parseAnswer(const QByteArray &bytes);

