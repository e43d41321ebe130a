/*
 * Turns a typed text or password into a check of a receiver over its command channel and reports
 * the outcome by signal. The public methods settle the target address first and hand a Job to
 * startJob(), which runs one of the do... functions on a new thread. Those functions connect, send
 * the check text with sendCheck() where a code or password is involved, and read the receiver's
 * details with askServerInfo(). The atomic m_busy ties it together: startJob() takes it, the
 * thread gives it back, and the destructor waits for it. Result signals of a job are emitted from
 * the job's thread, refusals from the caller's.
 */
#include "ConnectDeviceHelper.h"

#include "ApiCommands.h"
#include "CommandChannel.h"
#include "CommandChannelClient.h"
#include "DevicesManager.h"
#include "HardInfoManager.h"
#include "JsonText.h"
#include "PinCodeAddress.h"
#include "QsLog.h"
#include "TextChecks.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

// Reported as the address when the text is neither a code nor an IPv4 address, so no target
// exists.
const QString kNoAddress = QStringLiteral("0.0.0.0");

// Every answer is read in one piece, up to its first zero byte.
QString answerText(const QByteArray &bytes)
{
    // The bytes "success", zero, "abc" give "success"; without a zero byte indexOf() gives -1 and
    // the whole answer is used.
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

// A value of the server information as text, without double quotation marks.
QString unquoted(const QJsonObject &info, const char *key)
{
    // Going through QVariant makes strings and numbers alike readable: the number 64 and the
    // string "64" both give 64 as text. A missing key gives an empty text.
    return info.value(QLatin1String(key)).toVariant().toString().remove(QLatin1Char('"'));
}

} // namespace

ConnectDeviceHelper::ConnectDeviceHelper() = default;
ConnectDeviceHelper::~ConnectDeviceHelper()
{
    // A running job reports to this object; it ends within its own time limits.
    while (m_busy)
        QThread::msleep(10);
}

void ConnectDeviceHelper::setNetworkAdapters(std::shared_ptr<corvane::platform::NetworkAdapterSource> adapters)
{
    // Used for 6-digit codes alone; while it is null, connectDevice() builds a default
    // HardInfoManager instead.
    m_adapters = std::move(adapters);
}

QStringList ConnectDeviceHelper::buildDigitCodeCandidates(const QString &code, const QStringList &localAddresses)
{
    QStringList candidates;
    for (const QString &local : localAddresses) {
        const QString candidate = pinCodeToIp(code, local);
        if (!candidate.isEmpty())
            candidates.append(candidate);
        const QStringList parts = local.split(QLatin1Char('.'));
        // A text with fewer than four dotted parts has no usable network part and adds no .1
        // address.
        if (parts.size() > 3) {
            const QString gateway = parts.mid(0, 3).join(QLatin1Char('.')) + QStringLiteral(".1");
            // Several adapters in one network share the same .1 address; trying it again would
            // cost another full connect wait.
            if (!candidates.contains(gateway))
                candidates.append(gateway);
        }
    }
    return candidates;
}

void ConnectDeviceHelper::checkPassword(const QString &address, const QString &password)
{
    // The timings are copied into the job, so a later setTimings() does not reach a job that
    // already runs.
    Job job { password, address, {}, m_timings };
    if (ApiCommands::breaksLines(password) || !startJob(&ConnectDeviceHelper::doCheckPassword, job))
        emit checkPsResultSignal(0);
}

// The form of the text picks the job: 8 letters, 6 digits or an IPv4 address. It also picks the
// signal: codes and unusable texts are answered with the three-argument connectResultSignal,
// addresses with the one-argument one. A listener has to connect to both.
void ConnectDeviceHelper::connectDevice(const QString &text)
{
    Job job { text, QString(), {}, m_timings };
    JobFunction function = nullptr;
    if (ApiCommands::breaksLines(text)) {
        // Neither a code nor an address; it must not reach the command channel.
    } else if (text.size() == 8 && isAllLetters(text)) {
        // Letters are raised to upper case before decoding, so abcdefgh and ABCDEFGH lead to the
        // same address.
        job.targetAddress = letterCodeToIp(text.toUpper());
        function = &ConnectDeviceHelper::doConnectDevice8BitLetter;
    } else if (text.size() == 6 && isAllDigits(text)) {
        // This is the address reported if the job is refused or has no candidates; otherwise the
        // job overwrites it with each candidate it tries.
        job.targetAddress = digitCodeToHostPart(text);
        const HardInfoManager identity = m_adapters ? HardInfoManager(m_adapters) : HardInfoManager();
        job.candidates = buildDigitCodeCandidates(text, identity.getLocalIPList());
        function = &ConnectDeviceHelper::doConnectDevice6BitDigital;
    } else if (isIPv4Address(text)) {
        job.targetAddress = text;
        receiver_device listed;
        // The first call of instance() also starts the discovery, so the list can still be empty
        // then; the job below covers an unlisted receiver.
        if (DevicesManager::instance()->findDevice(text, &listed)) {
            QLOG_DEBUG() << "get server infor from PlovexDeviceListView !";
            // Discovery answers carry the receiver's feature flags in their serial field.
            if (isFeatureBit6Set(listed.sn)) {
                // Result 2 is given without a connection or a thread, and so also while another
                // job runs.
                emit connectResultSignal(2);
                return;
            }
        }
        function = &ConnectDeviceHelper::doConnectDeviceIP;
    }
    if (!function) {
        emit connectResultSignal(0, kNoAddress, QString());
        return;
    }
    if (!startJob(function, job)) {
        // A refused request is answered with the same signal overload that its job would have
        // used.
        if (function == &ConnectDeviceHelper::doConnectDeviceIP)
            emit connectResultSignal(0);
        else
            emit connectResultSignal(0, job.targetAddress, QString());
        return;
    }
    QLOG_DEBUG() << "ip is " << job.targetAddress;
    QLOG_DEBUG() << "pincode " << text;
}

bool ConnectDeviceHelper::startJob(JobFunction function, const Job &job)
{
    // exchange() reads the old value and sets the new one in a single step, so two callers at the
    // same moment cannot both find the flag free.
    if (m_busy.exchange(true)) {
        QLOG_DEBUG() << "ConnectDeviceHelper: a job runs already; the request is answered with 0";
        return false;
    }
    auto *thread = new QThread;
    // The QThread object belongs to the thread that created it. Without the direct connection the
    // job would be queued back there and block it; with it, the job runs in the new thread.
    connect(
        thread, &QThread::started, thread,
        [this, function, job, thread] {
            (this->*function)(job);
            // The destructor may finish as soon as this is false, so nothing after it may touch
            // this object; the next line uses the captured pointer alone.
            m_busy = false;
            thread->quit();
        },
        Qt::DirectConnection);
    // The deletion is delivered to the creating thread, which therefore needs a running event
    // loop.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return true;
}

bool ConnectDeviceHelper::sendCheck(CommandChannelClient *channel, const Job &job, int answerMs)
{
    bool arrived = false;
    // The arrived flag is for the log; the verdict comes from the content of the answer.
    const QByteArray answer = channel->ask(CommandChannel::checkPassword(job.checkText), answerMs, &arrived);
    qDebug("ret: %d", int(arrived));
    qDebug() << answerText(answer);
    if (CommandChannelClient::isAccepted(answer))
        return true;
    QLOG_DEBUG() << "get password error!";
    return false;
}

QJsonObject ConnectDeviceHelper::askServerInfo(CommandChannelClient *channel, const Job &job)
{
    const QString answer = answerText(channel->ask(CommandChannel::serverInfoQuery(), job.timings.serverInfoMs));
    qDebug() << "rect content" << answer;
    if (answer.isEmpty())
        return QJsonObject();
    qDebug() << answer;
    QJsonParseError error;
    const QJsonDocument document = corvane::readJson(answer.toUtf8(), &error);
    // Valid JSON that is not an object, such as an array, gives an empty object too, so callers
    // can look up keys without a further test.
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

void ConnectDeviceHelper::doCheckPassword(Job job)
{
    CommandChannelClient channel;
    int result = 0;
    if (channel.connectTo(job.targetAddress, job.timings.passwordConnectMs))
        result = sendCheck(&channel, job, job.timings.passwordAnswerMs) ? 1 : 0;
    channel.close();
    emit checkPsResultSignal(result);
}

void ConnectDeviceHelper::doConnectDevice8BitLetter(Job job)
{
    CommandChannelClient channel;
    int result = 0;
    QString name;
    if (channel.connectTo(job.targetAddress, job.timings.letterConnectMs)
        && sendCheck(&channel, job, job.timings.letterAnswerMs)) {
        // The accepted code decides the result; if the server information fails afterwards, the
        // result stays 1 and the name is empty.
        result = 1;
        name = unquoted(askServerInfo(&channel, job), "name");
    }
    channel.close();
    emit connectResultSignal(result, job.targetAddress, name);
}

void ConnectDeviceHelper::doConnectDevice6BitDigital(Job job)
{
    CommandChannelClient channel;
    int result = 0;
    QString name;
    for (const QString &candidate : qAsConst(job.candidates)) {
        // Written back into the job so that the final signal names the receiver that accepted, or
        // the last one tried when none did.
        job.targetAddress = candidate;
        QLOG_DEBUG() << "slipce ip is::" << candidate;
        // Drops what an earlier candidate left on the shared channel, since a failed connect skips
        // the close() at the end of the loop.
        channel.abort();
        // The waits add up: with the default timings each candidate has 3000 ms to connect and
        // 3000 ms to answer, so two silent ones can take about 12 seconds.
        if (!channel.connectTo(candidate, job.timings.digitConnectMs))
            continue;
        if (sendCheck(&channel, job, job.timings.digitAnswerMs)) {
            result = 1;
            name = unquoted(askServerInfo(&channel, job), "name");
            break;
        }
        channel.close();
    }
    channel.close();
    emit connectResultSignal(result, job.targetAddress, name);
}

void ConnectDeviceHelper::doConnectDeviceIP(Job job)
{
    CommandChannelClient channel;
    int result = 0;
    if (!channel.connectTo(job.targetAddress, job.timings.addressConnectMs)) {
        QLOG_DEBUG() << "connect to 8121 error ip:" << job.targetAddress;
    } else {
        QLOG_DEBUG() << "start get server info...";
        // A connection alone is enough for 1, as no code is checked here. The server information
        // can only raise it to 2, which needs both a name and feature bit 6.
        result = 1;
        const QJsonObject info = askServerInfo(&channel, job);
        if (info.contains(QLatin1String("name")) && isFeatureBit6Set(unquoted(info, "feature")))
            result = 2;
    }
    channel.close();
    emit connectResultSignal(result);
}
