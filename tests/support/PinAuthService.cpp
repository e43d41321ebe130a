/*
 * Serves a scripted PIN check over HTTP: accepted gives each connection its own parser, collects a
 * request from it, records it, and then answers after the set delay unless silent. The answer and
 * its delay are read when the request arrives, so the setters must be called before that.
 */
#include "PinAuthService.h"

#include "HttpRequest.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

PinAuthService::PinAuthService(const QHostAddress &address, quint16 port, QObject *parent)
    : BoxTcpEndpoint(address, port, parent)
    , m_address(address)
    , m_port(port)
{
}

PinAuthService::~PinAuthService() = default;

QString PinAuthService::url() const
{
    return QStringLiteral("http://%1:%2/auth.php").arg(m_address.toString()).arg(m_port);
}

void PinAuthService::accepted(QTcpSocket *socket)
{
    auto parser = std::make_shared<HttpRequest>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, parser] {
        Request request;
        if (!takeHttpRequest(socket, *parser, &request))
            return;
        m_requests.append(request);
        emit requestReceived();
        if (m_silent)
            return;
        const QByteArray response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(m_answer.size()) + "\r\nConnection: close\r\n\r\n" + m_answer;
        // The client may hang up during the delay and its socket be deleted, so the timer holds a
        // guarded pointer that turns null.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(m_answerDelayMs, this, [this, guarded, response] {
            if (!guarded)
                return;
            write(guarded, response);
            guarded->disconnectFromHost();
        });
    });
}
