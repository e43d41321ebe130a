/*
 * Finds a file announcement in command-channel bytes and fetches files with a blocking HTTP
 * exchange. parse() returns early with valid still false when a line is missing or incomplete.
 * fetch() is fetchFrom() without a source address; status stays 0 when binding or connecting fails
 * or no complete response head arrives.
 */
#include "BoxSharedFile.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>

namespace BoxSharedFile {

Announcement parse(const QByteArray &bytes)
{
    Announcement announcement;
    const int auth = bytes.lastIndexOf("auth\r\ntest ");
    const int open = bytes.lastIndexOf("Openfile\r\nOpen /");
    // Both searches take the last match, so an "auth" without a later "Openfile" is rejected, even
    // if an older pair is complete.
    if (auth < 0 || open < auth)
        return announcement;
    // 11 is the length of the searched text up to the port, as 16 is for "Openfile" below: "auth",
    // line end, "test 8080 x" yields the words 8080 and x.
    const QList<QByteArray> authWords = bytes.mid(auth + 11, bytes.indexOf("\r\n", auth + 11) - auth - 11).split(' ');
    const int lineEnd = bytes.indexOf("\r\n", open + 16);
    if (authWords.isEmpty() || lineEnd < 0)
        return announcement;
    const QList<QByteArray> openWords = bytes.mid(open + 16, lineEnd - open - 16).split(' ');
    if (openWords.size() < 2)
        return announcement;
    announcement.port = authWords.first().toInt();
    announcement.encodedPath = openWords.at(0);
    announcement.path = QUrl::fromPercentEncoding(openWords.at(0));
    announcement.mimeType = openWords.at(1);
    announcement.valid = announcement.port > 0;
    return announcement;
}

HttpAnswer fetch(const QHostAddress &host, int port, const QByteArray &target, const QByteArray &method, int timeoutMs)
{
    return fetchFrom(QHostAddress(), host, port, target, method, timeoutMs);
}

HttpAnswer fetchFrom(const QHostAddress &source, const QHostAddress &host, int port, const QByteArray &target,
    const QByteArray &method, int timeoutMs)
{
    HttpAnswer answer;
    QDeadlineTimer deadline(timeoutMs);
    QTcpSocket socket;
    if (!source.isNull() && !socket.bind(source))
        return answer;
    socket.connectToHost(host, static_cast<quint16>(port));
    if (!socket.waitForConnected(timeoutMs))
        return answer;
    socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: pc\r\nConnection: close\r\n\r\n");
    QByteArray all;
    // The request asks for the connection to be closed, so the server's disconnect marks the end
    // of the body; the deadline ends the wait otherwise.
    while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
        // At least 1 ms, as the deadline may pass just after the loop's check.
        if (socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
            all += socket.readAll();
    }
    all += socket.readAll();
    const int headerEnd = all.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return answer;
    answer.headers = all.left(headerEnd);
    answer.body = all.mid(headerEnd + 4);
    const QList<QByteArray> statusWords = answer.headers.left(answer.headers.indexOf("\r\n")).split(' ');
    answer.status = statusWords.size() > 1 ? statusWords.at(1).toInt() : 0;
    return answer;
}

} // namespace BoxSharedFile
