/*
 * Runs a blocking exchange with a receiver: open the connection, write a message, wait for the
 * first bytes of the answer, and hand back what is there. connectTo has to succeed before ask,
 * whose wait ends at once on a socket that is not connected. The optional cancel flag is read
 * between short waits.
 */
#include "CommandChannelClient.h"

#include "CommandChannel.h"

#include <QElapsedTimer>
#include <QHostAddress>

namespace {
// Waits are cut into slices so that a cancel is noticed soon.
constexpr int kReadSliceMs = 50;
} // namespace

CommandChannelClient::CommandChannelClient(const std::atomic<bool> *cancel)
    : m_cancel(cancel)
{
    m_socket.setReadBufferSize(kMaxAnswerBytes);
}

bool CommandChannelClient::connectTo(const QString &ip, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress(ip), CommandChannel::kPort, QIODevice::ReadWrite);
    // Not sliced: a timed-out wait abandons the connection attempt.
    return m_socket.waitForConnected(timeoutMs) && !cancelled();
}

QByteArray CommandChannelClient::ask(const QByteArray &message, int timeoutMs, bool *arrived)
{
    m_socket.write(message);
    m_socket.flush();
    QElapsedTimer elapsed;
    elapsed.start();
    while (m_socket.bytesAvailable() == 0 && !cancelled() && m_socket.state() == QAbstractSocket::ConnectedState) {
        const qint64 remaining = timeoutMs - elapsed.elapsed();
        if (remaining <= 0)
            break;
        // Takes the shorter of slice and remaining time: a timeout of 120 ms is waited as about
        // 50, 50 and 20 ms.
        m_socket.waitForReadyRead(int(qMin<qint64>(kReadSliceMs, remaining)));
    }
    if (arrived)
        *arrived = m_socket.bytesAvailable() > 0;
    return m_socket.read(kMaxAnswerBytes);
}

void CommandChannelClient::abort()
{
    m_socket.abort();
}

void CommandChannelClient::close()
{
    m_socket.close();
}

bool CommandChannelClient::isAccepted(const QByteArray &answer)
{
    // Bytes behind the first NUL must not count towards the match.
    const int nul = answer.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? answer : answer.left(nul)).contains(QLatin1String("success"));
}
