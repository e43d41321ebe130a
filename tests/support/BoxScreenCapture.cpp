/*
 * Answers each complete HTTP request head with one preset status and body. accepted() gathers a
 * connection's bytes up to the empty line, stores and signals the head, and unless silent calls
 * answer(), which writes the response head and leaves the body to writePieces(). Listening does
 * not start in the constructor, so listen() has to be called.
 */
#include "BoxScreenCapture.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {
constexpr quint16 kWebPort = 8000;
}

BoxScreenCapture::BoxScreenCapture(const QHostAddress &boxAddress, QObject *parent)
    : BoxTcpEndpoint(boxAddress, kWebPort, parent)
{
}

void BoxScreenCapture::setAnswer(int status, const QByteArray &body)
{
    m_status = status;
    m_body = body;
}

void BoxScreenCapture::setPieces(int pieceBytes, int pauseMs)
{
    m_pieceBytes = pieceBytes;
    m_pauseMs = pauseMs;
}

void BoxScreenCapture::accepted(QTcpSocket *socket)
{
    // One buffer per connection, kept alive by the lambda, so a head that arrives over several
    // reads is put together.
    auto head = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
        *head += socket->readAll();
        const int end = head->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_requests.append(head->left(end + 4));
        head->clear();
        emit requestReceived();
        if (!m_silent)
            answer(socket);
    });
}

void BoxScreenCapture::answer(QTcpSocket *socket)
{
    const QByteArray reason = m_status >= 200 && m_status < 300 ? "OK" : "Other";
    const QByteArray length
        = m_withoutLength ? QByteArray() : "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason
        + "\r\nContent-Type: image/png\r\n" + length + "Connection: close\r\n\r\n";
    write(socket, head);
    writePieces(socket, m_body);
}

void BoxScreenCapture::writePieces(QTcpSocket *socket, const QByteArray &rest)
{
    // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2, with answered() after the third;
    // an empty body signals at once.
    const int size = m_pieceBytes > 0 ? m_pieceBytes : rest.size();
    write(socket, rest.left(size));
    socket->flush();
    if (rest.size() <= size) {
        emit answered();
        return;
    }
    // The socket may be deleted during the pause; the chain then ends without answered().
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(m_pauseMs, this, [this, guarded, remaining = rest.mid(size)] {
        if (guarded)
            writePieces(guarded, remaining);
    });
}
