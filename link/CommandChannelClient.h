#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <atomic>

// One connection of the PC's own to a receiver's command channel (TCP 8121), used
// blocking on a worker thread: connect, ask, read the short answer. The receiver's
// answers are small; one that never ends is cut at kMaxAnswerBytes.
class CommandChannelClient {
public:
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    // cancel, when given, ends every wait early once it turns true.
    explicit CommandChannelClient(const std::atomic<bool> *cancel = nullptr);
    CommandChannelClient(const CommandChannelClient &) = delete;
    CommandChannelClient &operator=(const CommandChannelClient &) = delete;

    // Waits up to timeoutMs for the connection; false when it failed, timed out or was cancelled.
    bool connectTo(const QString &ip, int timeoutMs);
    // Writes the message and waits up to timeoutMs for the first bytes of an answer;
    // arrived tells whether any came. The answer is what had arrived by then.
    QByteArray ask(const QByteArray &message, int timeoutMs, bool *arrived = nullptr);
    void abort();
    void close();

    // The receiver accepts a password or PIN code when its answer, read as UTF-8 up to
    // the first NUL, contains "success" (case-sensitive).
    static bool isAccepted(const QByteArray &answer);

private:
    bool cancelled() const { return m_cancel && m_cancel->load(); }

    const std::atomic<bool> *m_cancel;
    QTcpSocket m_socket;
};
