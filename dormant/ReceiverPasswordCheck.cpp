/*
 * Runs one password exchange from start to end: screen the password, connect, ask, close, then
 * judge the answer. A refused, unsent or unanswered password and a failed connection all give -1,
 * so a caller cannot tell them apart.
 */
#include "ReceiverPasswordCheck.h"

#include "CommandChannel.h"
#include "CommandChannelClient.h"
#include "QsLog.h"

#include <QDebug>

namespace ReceiverPasswordCheck {

bool isSendable(const QString &password)
{
    return !password.contains(QLatin1Char('\r')) && !password.contains(QLatin1Char('\n'))
        && !password.contains(QChar(0));
}

int run(const QString &ip, const QString &password)
{
    if (!isSendable(password)) {
        QLOG_WARN() << "ReceiverPasswordCheck: a password with a line break or NUL is not sent";
        return -1;
    }
    CommandChannelClient channel;
    if (!channel.connectTo(ip, kConnectTimeoutMs))
        return -1;
    qDebug() << "start send password...";
    bool arrived = false;
    const QByteArray answer = channel.ask(CommandChannel::checkPassword(password), kAnswerTimeoutMs, &arrived);
    qDebug("ret: %d", int(arrived));
    // indexOf gives -1 when there is no NUL, and then the whole answer is logged. The verdict
    // below still reads the untrimmed answer.
    const int nul = answer.indexOf('\0');
    qDebug() << QString::fromUtf8(nul < 0 ? answer : answer.left(nul));
    channel.close();
    return CommandChannelClient::isAccepted(answer) ? 1 : -1;
}

} // namespace ReceiverPasswordCheck
