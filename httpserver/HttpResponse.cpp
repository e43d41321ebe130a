/*
 * Writes one HTTP answer to a socket, with back pressure against slow clients. Status, headers and
 * cookies are only collected until the first write() sends them, so they must be set before it.
 * All bytes pass through writeToSocket(), which pauses while too much is buffered and cuts the
 * connection when the client takes nothing for too long.
 */
#include "HttpResponse.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QThread>

namespace {
// Waits for the client in slices so that a shutdown (interruption of the handler thread)
// is noticed quickly even while a slow client holds the connection.
const int kWaitSliceMs = 100;
}

HttpResponse::HttpResponse(QIODevice *socket, int writeTimeoutMs)
    : m_socket(socket)
    , m_writeTimeoutMs(writeTimeoutMs)
{
}

void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Setting a name again replaces its value. Names are compared byte for byte, so the spelling
    // must match, as it must for the "Connection" lookup in write().
    m_headers.insert(name, value);
}

void HttpResponse::setHeader(const QByteArray &name, int value)
{
    m_headers.insert(name, QByteArray::number(value));
}

void HttpResponse::setStatus(int statusCode, const QByteArray &description)
{
    m_statusCode = statusCode;
    m_statusText = description;
}

void HttpResponse::setCookie(const HttpCookie &cookie)
{
    // Cookies are keyed by name: a later one replaces an earlier one, and one without a name is
    // ignored.
    if (!cookie.getName().isEmpty())
        m_cookies.insert(cookie.getName(), cookie);
}

void HttpResponse::writeHeaders()
{
    QByteArray buffer = "HTTP/1.1 " + QByteArray::number(m_statusCode) + ' ' + m_statusText + "\r\n";
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
        buffer += it.key() + ": " + it.value() + "\r\n";
    for (const HttpCookie &cookie : qAsConst(m_cookies))
        buffer += "Set-Cookie: " + cookie.toByteArray() + "\r\n";
    buffer += "\r\n";
    writeToSocket(buffer);
    m_sentHeaders = true;
}

void HttpResponse::write(const QByteArray &data, bool lastPart)
{
    if (!m_sentHeaders) {
        if (lastPart) {
            // Only here is the whole body known before the headers go out, so its length can be
            // given.
            m_headers.insert("Content-Length", QByteArray::number(data.size()));
        } else if (m_headers.value("Connection").toLower() != "close") {
            m_headers.insert("Transfer-Encoding", "chunked");
            m_chunkedMode = true;
        }
        writeHeaders();
    }
    // An empty part must not become a chunk, because a chunk of length zero ends a chunked body.
    // An empty last part just finishes the answer.
    if (!data.isEmpty()) {
        if (m_chunkedMode) {
            // Chunk lengths are hexadecimal: 255 bytes are announced as "ff". The 4 extra bytes
            // reserved below hold the two line ends.
            QByteArray chunk = QByteArray::number(data.size(), 16);
            chunk.reserve(chunk.size() + data.size() + 4);
            writeToSocket(chunk.append("\r\n").append(data).append("\r\n"));
        } else {
            writeToSocket(data);
        }
    }
    if (lastPart) {
        if (m_chunkedMode)
            writeToSocket("0\r\n\r\n");
        flush();
        m_sentLastPart = true;
    }
}

bool HttpResponse::writeToSocket(QByteArray data)
{
    while (m_socket->isOpen() && !data.isEmpty()) {
        // The limit is checked before a write, so one large block may still exceed it; the next
        // write then waits.
        if (m_socket->bytesToWrite() > kMaxBufferedBytes && !waitForRoom()) {
            qWarning("HttpResponse: client does not take the answer, dropping the connection");
            abort();
            return false;
        }
        const qint64 written = m_socket->write(data);
        if (written == -1)
            return false;
        // The device may take only part of the data; the rest goes round again, with a new check
        // of the buffer.
        data.remove(0, int(written));
    }
    return true;
}

bool HttpResponse::waitForRoom()
{
    QElapsedTimer waited;
    waited.start();
    // Hand what the system takes at once over before waiting for the client.
    flush();
    while (m_socket->bytesToWrite() > kMaxBufferedBytes) {
        // Checked once per slice: with the default of 10000 ms a stalled client gets about 100
        // slices of 100 ms before the wait fails.
        if (QThread::currentThread()->isInterruptionRequested() || waited.elapsed() >= m_writeTimeoutMs
            || !m_socket->isOpen())
            return false;
        m_socket->waitForBytesWritten(kWaitSliceMs);
    }
    return true;
}

void HttpResponse::abort()
{
    // A socket's abort() discards unsent bytes, while a plain device can only be closed.
    if (auto *tcp = qobject_cast<QAbstractSocket *>(m_socket))
        tcp->abort();
    else
        m_socket->close();
}

void HttpResponse::redirect(const QByteArray &url)
{
    setStatus(303, "See Other");
    setHeader("Location", url);
    write("Redirect", true);
}

void HttpResponse::flush()
{
    if (auto *tcp = qobject_cast<QAbstractSocket *>(m_socket))
        tcp->flush();
}

bool HttpResponse::isConnected() const
{
    return m_socket->isOpen();
}
