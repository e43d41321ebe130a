/*
 * Plays the box's side of the command channel: it cuts commands out of the incoming bytes and
 * answers them in full, late, in pieces or not at all, as the test has set it. accepted() gives
 * each socket an index into m_connections and m_pending, which grow together and never shrink, so
 * an index stays valid after its socket has closed. From there data runs through readFrom(),
 * answer() and writeAnswer().
 */
#include "BoxCommandChannel.h"

#include "BoxSequence.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr quint16 kCommandPort = 8121;
// Compared byte for byte, so the mixed case matters. A line that is not listed here is skipped
// without an answer.
const QList<QByteArray> kAnsweredCommands { "GETPASSWORDCONFIG", "getServerInfo", "CHECKPASSWORD" };
} // namespace

BoxCommandChannel::BoxCommandChannel(const QHostAddress &boxAddress, QObject *parent)
    : BoxTcpEndpoint(boxAddress, kCommandPort, parent)
{
}

BoxCommandChannel::~BoxCommandChannel() = default;

// Joined connection by connection, so bytes from overlapping connections do not appear in the
// order they arrived.
QByteArray BoxCommandChannel::allReceived() const
{
    QByteArray all;
    for (const Connection &connection : m_connections)
        all += connection.received;
    return all;
}

void BoxCommandChannel::accepted(QTcpSocket *socket)
{
    const int index = m_connections.size();
    m_connections.append(Connection { QByteArray(), BoxSequence::next() });
    m_pending.append(QByteArray());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] { readFrom(socket, index); });
}

void BoxCommandChannel::readFrom(QTcpSocket *socket, int index)
{
    const QByteArray bytes = socket->readAll();
    m_connections[index].received += bytes;
    QByteArray &pending = m_pending[index];
    pending += bytes;
    // A message is its command word and one argument line; a closing empty line, when it
    // comes, is skipped as an empty word.
    for (;;) {
        const int wordEnd = pending.indexOf("\r\n");
        if (wordEnd < 0)
            break;
        const QByteArray word = pending.left(wordEnd);
        if (!kAnsweredCommands.contains(word)) {
            pending.remove(0, wordEnd + 2);
            continue;
        }
        const int argumentEnd = pending.indexOf("\r\n", wordEnd + 2);
        // The command word stays in the buffer and is found again once the rest of its argument
        // line has arrived.
        if (argumentEnd < 0)
            break;
        // For "CHECKPASSWORD\r\n1234\r\n" the word ends at 13 and the argument at 19, so 19 - 13 -
        // 2 = 4 bytes are taken from position 15.
        const QByteArray argument = pending.mid(wordEnd + 2, argumentEnd - wordEnd - 2);
        pending.remove(0, argumentEnd + 2);
        answer(socket, word, argument);
    }
    emit received();
}

void BoxCommandChannel::answer(QTcpSocket *socket, const QByteArray &command, const QByteArray &argument)
{
    if (m_silent || command == m_silentTo)
        return;
    if (m_flood) {
        // Never a complete answer: bytes keep coming while the connection lasts.
        stream(socket, -1);
        return;
    }
    QByteArray bytes;
    if (command == "GETPASSWORDCONFIG")
        bytes = m_passwordConfigAnswer;
    else if (command == "getServerInfo")
        bytes = m_serverInfo;
    else
        bytes = m_acceptedSecrets.contains(QString::fromUtf8(argument)) ? "success" : "check failed";
    // The socket may be deleted before the timer fires; the guarded pointer is then null and the
    // answer is dropped. Even with a delay of 0 the answer goes out after received() has been
    // emitted.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(m_answerDelayMs, this, [this, guarded, bytes] {
        if (guarded)
            writeAnswer(guarded, bytes);
    });
}

void BoxCommandChannel::writeAnswer(QTcpSocket *socket, const QByteArray &bytes)
{
    const int half = bytes.size() / 2;
    // Takes precedence over splitting. "success" has 7 bytes, so the client gets "suc" and then a
    // closed connection.
    if (m_closeMidAnswer) {
        socket->write(bytes.left(half));
        socket->flush();
        socket->close();
        return;
    }
    if (!m_splitAnswers) {
        write(socket, bytes);
        return;
    }
    write(socket, bytes.left(half));
    // Pushes the first half out now, so that the pause of 50 ms really separates the two writes.
    socket->flush();
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(50, this, [this, guarded, rest = bytes.mid(half)] {
        if (guarded)
            write(guarded, rest);
    });
}
