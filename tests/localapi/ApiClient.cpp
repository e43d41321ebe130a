/*
 * Writes request lines to the local API and cuts what comes back into whole lines, while a partial
 * line stays in the pending buffer until its rest arrives. A cursor into the line list lets a wait
 * for a reply go on after the one found before.
 */
#include "ApiClient.h"

#include "TestEnv.h"

#include <QHostAddress>

ApiClient::ApiClient(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(corvane::test::kWaitMs);
}

void ApiClient::send(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

void ApiClient::readLines()
{
    m_pending += m_socket.readAll();
    int feed;
    while ((feed = m_pending.indexOf('\n')) >= 0) {
        m_lines.append(m_pending.left(feed + 1));
        m_pending.remove(0, feed + 1);
    }
}

QByteArray ApiClient::waitForReply(const QByteArray &replyName, int timeoutMs)
{
    // The key has the server's spacing, so a reply without the space after the colon is not found.
    const QByteArray key = "\"" + replyName + "\": \"N\"";
    QByteArray found;
    corvane::test::waitUntil(
        [&] {
            readLines();
            for (; m_consumed < m_lines.size(); ++m_consumed) {
                if (m_lines.at(m_consumed).contains(key)) {
                    found = m_lines.at(m_consumed++);
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QList<QByteArray> ApiClient::received()
{
    readLines();
    return m_lines;
}

int ApiClient::count(const QByteArray &replyName)
{
    const QByteArray key = "\"" + replyName + "\": \"N\"";
    int found = 0;
    for (const QByteArray &line : received())
        found += line.contains(key) ? 1 : 0;
    return found;
}

bool ApiClient::waitUntilServed(int timeoutMs)
{
    send("{\"getClientName\":\"N\"}\n");
    const bool served = !waitForReply("replyGetClientName", timeoutMs).isEmpty();
    m_lines.clear();
    // The cursor must go back with the cleared list, or later lines would be skipped.
    m_consumed = 0;
    return served;
}
