/*
 * Plays an update server with a version check and a package download. accepted gathers one request
 * per connection and records it, answer picks the reply by path, and packageAnswer builds the
 * package reply with its range handling. A reply is written and the connection closed, while a
 * null reply leaves it open. The scripted settings are read when a request arrives, so they must
 * be set beforehand.
 */
#include "UpdateService.h"

#include "HttpRequest.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <memory>

namespace {

QByteArray statusLine(int status)
{
    switch (status) {
    case 200:
        return "HTTP/1.1 200 OK\r\n";
    case 206:
        return "HTTP/1.1 206 Partial Content\r\n";
    case 404:
        return "HTTP/1.1 404 Not Found\r\n";
    case 416:
        return "HTTP/1.1 416 Range Not Satisfiable\r\n";
    default:
        return "HTTP/1.1 " + QByteArray::number(status) + " Error\r\n";
    }
}

} // namespace

UpdateService::UpdateService(const QHostAddress &address, quint16 port, QObject *parent)
    : BoxTcpEndpoint(address, port, parent)
    , m_address(address)
    , m_port(port)
{
}

UpdateService::~UpdateService() = default;

QString UpdateService::checkUrl() const
{
    return QStringLiteral("http://%1:%2/check").arg(m_address.toString()).arg(m_port);
}

QString UpdateService::packageUrl() const
{
    return QStringLiteral("http://%1:%2/package.exe").arg(m_address.toString()).arg(m_port);
}

QList<UpdateService::Request> UpdateService::requestsFor(const QByteArray &method) const
{
    QList<Request> found;
    for (const Request &request : m_requests) {
        if (request.method == method)
            found.append(request);
    }
    return found;
}

void UpdateService::accepted(QTcpSocket *socket)
{
    auto parser = std::make_shared<HttpRequest>();
    // Shared between calls of the lambda, so bytes arriving after the first request cannot be
    // recorded or answered as a second one.
    auto handled = std::make_shared<bool>(false); // one request per connection
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, parser, handled] {
        if (*handled)
            return;
        Request request;
        if (!takeHttpRequest(socket, *parser, &request))
            return;
        *handled = true;
        m_requests.append(request);
        emit requestReceived();
        const QByteArray response = answer(request, socket);
        // Null, not empty, is the signal to stay silent. On a held GET, answer has already written
        // the partial reply itself.
        if (response.isNull())
            return;
        write(socket, response);
        socket->disconnectFromHost();
    });
}

// A null answer leaves the connection open and silent.
QByteArray UpdateService::answer(const Request &request, QTcpSocket *socket)
{
    if (request.path == "/check") {
        if (m_checkSilent)
            return QByteArray();
        return statusLine(200) + "Content-Type: application/json\r\nContent-Length: "
            + QByteArray::number(m_checkAnswer.size()) + "\r\nConnection: close\r\n\r\n" + m_checkAnswer;
    }
    if (request.path != "/package.exe")
        return statusLine(404) + "Content-Length: 0\r\nConnection: close\r\n\r\n";
    const QByteArray response = packageAnswer(request);
    if (request.method == "GET" && m_holdAt >= 0) {
        // Cuts the reply at a package offset, not a body offset. With 1000 bytes, a GET from 400
        // and a hold at 700, the body is 600 bytes, offset is 1000 - 600 = 400, and the header
        // plus 300 bytes go out. A hold at 300 lies before the range, so qMax leaves only the
        // header.
        const qint64 headerEnd = response.indexOf("\r\n\r\n") + 4;
        const qint64 offset = m_package.size() - (response.size() - headerEnd);
        const qint64 keep = headerEnd + qMax<qint64>(0, m_holdAt - offset);
        // The hold is used up here, so a resuming GET gets its full answer.
        m_holdAt = -1;
        write(socket, response.left(int(keep)));
        return QByteArray();
    }
    return response;
}

QByteArray UpdateService::packageAnswer(const Request &request)
{
    const qint64 total = m_package.size();
    // HEAD is answered before the scripted status is looked at, so a test can let HEAD succeed and
    // GET fail. It describes the whole package even if a range was asked for.
    if (request.method == "HEAD") {
        QByteArray head = statusLine(200);
        if (m_sendLengths)
            head += "Content-Length: " + QByteArray::number(total) + "\r\n";
        if (!m_acceptRanges.isEmpty())
            head += "Accept-Ranges: " + m_acceptRanges + "\r\n";
        return head + "Connection: close\r\n\r\n";
    }
    if (m_getStatus != 0) {
        return statusLine(m_getStatus) + "Content-Length: " + QByteArray::number(m_getBody.size())
            + "\r\nConnection: close\r\n\r\n" + m_getBody;
    }

    qint64 start = 0;
    // Only an open-ended range counts: "bytes=400-" matches, while "bytes=0-99" does not and gets
    // the whole package with status 200.
    const QRegularExpressionMatch range
        = QRegularExpression(QStringLiteral("^bytes=(\\d+)-$")).match(QString::fromLatin1(request.header("range")));
    const bool ranged = !m_acceptRanges.isEmpty() && range.hasMatch();
    if (ranged) {
        start = range.captured(1).toLongLong();
        // The last valid start is total - 1. Asking for 1000 bytes onwards of a 1000-byte package,
        // as a client holding all of it might, gives 416.
        if (start >= total) {
            return statusLine(416) + "Content-Range: bytes */" + QByteArray::number(total)
                + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
    }
    QByteArray head = statusLine(ranged ? 206 : 200);
    if (ranged) {
        // The end of the range is inclusive: from 400 of 1000 bytes this reads "bytes
        // 400-999/1000", and the length below is 600.
        head += "Content-Range: bytes " + QByteArray::number(start) + "-" + QByteArray::number(total - 1) + "/"
            + QByteArray::number(total) + "\r\n";
    }
    if (m_sendLengths)
        head += "Content-Length: " + QByteArray::number(total - start) + "\r\n";
    return head + "Connection: close\r\n\r\n" + m_package.mid(int(start));
}
