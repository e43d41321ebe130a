/*
 * Turns a device picked from a list, a typed code or address, or a password into a conversation
 * with a receiver through CommandChannelClient. The entry methods fill m_request under m_mutex,
 * and startJob hands a copy of it to runJob on a new thread. The jobs that find a receiver write
 * it back to m_request; the password job starts from that, so it has to follow one of them. m_busy
 * lets one job through at a time, and m_cancel is looked at between steps.
 */
#include "ServerConnectHelper.h"

#include "CommandChannel.h"
#include "CommandChannelClient.h"
#include "HardInfoManager.h"
#include "PinCodeAddress.h"
#include "QsLog.h"
#include "ServerInfo.h"
#include "TextChecks.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

// The first caller's thread becomes the one the helper lives in, so queued slot calls run there.
// The mutex keeps two first callers from creating two helpers.
ServerConnectHelper *ServerConnectHelper::instance()
{
    static QMutex creation;
    static ServerConnectHelper *helper = nullptr;
    QMutexLocker lock(&creation);
    if (!helper)
        helper = new ServerConnectHelper;
    return helper;
}

ServerConnectHelper::ServerConnectHelper()
    : m_localAddresses([] { return HardInfoManager().getLocalIPList(); })
{
}

void ServerConnectHelper::setTimings(const Timings &timings)
{
    // Each job copies the timings when it starts, so a change reaches the next job and leaves the
    // running one alone.
    QMutexLocker lock(&m_mutex);
    m_timings = timings;
}

void ServerConnectHelper::setLocalAddressSource(std::function<QStringList()> source)
{
    QMutexLocker lock(&m_mutex);
    m_localAddresses = std::move(source);
}

QThread *ServerConnectHelper::currentWorker()
{
    QMutexLocker lock(&m_mutex);
    return m_currentWorker.data();
}

QStringList ServerConnectHelper::spliceCandidateIps(const QString &code, const QStringList &localIps)
{
    QStringList candidates;
    // Candidates follow the order of localIps and duplicates stay: local addresses a.b.c.d and
    // a.b.e.f with code 837004 both give a.b.1.1.
    for (const QString &local : localIps) {
        const QString candidate = pinCodeToIp(code, local);
        if (!candidate.isEmpty())
            candidates << candidate;
    }
    return candidates;
}

void ServerConnectHelper::slotConnectHistroyDevice(QString ip, QString mac, QString sn, QString name)
{
    connectFromList(ip, mac, sn, name, true);
}

void ServerConnectHelper::slotConnectNormalDevice(QString ip, QString mac, QString sn, QString name)
{
    connectFromList(ip, mac, sn, name, false);
}

void ServerConnectHelper::connectFromList(
    const QString &ip, const QString &mac, const QString &sn, const QString &name, bool history)
{
    {
        // All fields change under one lock, so snapshot() cannot copy a mix of two requests. Code
        // and password are cleared to keep an earlier typed entry out of this one.
        QMutexLocker lock(&m_mutex);
        m_request.byInput = false;
        m_request.isHistoryDevice = history;
        m_request.ip = ip;
        m_request.mac = mac;
        m_request.feature = sn;
        m_request.name = name;
        m_request.code.clear();
        m_request.password.clear();
    }
    // m_cancel stays set after a cancel; unless it is cleared before startJob, the new job would
    // end without a report.
    m_cancel = false;
    startJob(Job::ServerInfo);
}

void ServerConnectHelper::connectByInput(const QString &text)
{
    QString ip;
    Job job;
    if (text.size() == 8 && isAllLetters(text)) {
        ip = letterCodeToIp(text.toUpper());
        job = Job::LetterCode;
    } else if (text.size() == 6 && isAllDigits(text)) {
        ip = digitCodeToHostPart(text); // the host part only, for the log
        job = Job::DigitCode;
    } else if (isIPv4Address(text)) {
        ip = text;
        job = Job::ServerInfo;
    } else {
        emit signalGetServerInforError(true);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_request.byInput = true;
        m_request.isHistoryDevice = false;
        m_request.code = text;
        m_request.ip = ip;
    }
    m_cancel = false;
    startJob(job);
    QLOG_DEBUG() << "ip is " << ip << "pincode " << text;
}

void ServerConnectHelper::checkPassword(const QString &password)
{
    {
        QMutexLocker lock(&m_mutex);
        m_request.password = password;
    }
    startJob(Job::Password);
}

void ServerConnectHelper::cancelConnectEvent()
{
    // Cooperative: the running job notices between its steps and ends without a report.
    m_cancel = true;
}

void ServerConnectHelper::startJob(Job job)
{
    // Taken on the calling thread, before the new thread exists, so a request made right
    // afterwards cannot alter this job.
    const Request request = snapshot();
    auto *thread = new QThread;
    {
        QMutexLocker lock(&m_mutex);
        m_currentWorker = thread;
    }
    // started is emitted on the new thread, while the QThread object belongs to the creating one.
    // Without DirectConnection the lambda would be queued to the creating thread and the job's
    // waits would block it. After quit() the finished signal follows, and deleteLater needs the
    // creating thread's event loop to free the object, which also turns m_currentWorker null.
    connect(
        thread, &QThread::started, thread,
        [this, job, request, thread] {
            runJob(job, request);
            thread->quit();
        },
        Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

ServerConnectHelper::Request ServerConnectHelper::snapshot()
{
    QMutexLocker lock(&m_mutex);
    return m_request;
}

ServerConnectHelper::Timings ServerConnectHelper::currentTimings()
{
    QMutexLocker lock(&m_mutex);
    return m_timings;
}

// These four run the job on the calling thread and return only when it is over, unlike the
// requests that go through startJob.
void ServerConnectHelper::doGetInforWork() { runJob(Job::ServerInfo, snapshot()); }
void ServerConnectHelper::doCheckPSAndGetInfor() { runJob(Job::LetterCode, snapshot()); }
void ServerConnectHelper::doSpliceIPCheckPSAndGetInfor() { runJob(Job::DigitCode, snapshot()); }
void ServerConnectHelper::doCheckPassWord() { runJob(Job::Password, snapshot()); }

void ServerConnectHelper::runJob(Job job, Request request)
{
    if (m_busy.exchange(true))
        return; // one job at a time; this request ends without a report
    switch (job) {
    case Job::ServerInfo:
        runServerInfoJob(request);
        break;
    case Job::LetterCode:
        runLetterCodeJob(request);
        break;
    case Job::DigitCode:
        runDigitCodeJob(request);
        break;
    case Job::Password:
        runPasswordJob(request);
        break;
    }
    // Each path past the exchange has to come here: a return added in between would leave m_busy
    // set, and later requests would end in silence.
    m_busy = false;
}

void ServerConnectHelper::runServerInfoJob(Request request)
{
    const Timings timings = currentTimings();
    CommandChannelClient channel(&m_cancel);
    if (!channel.connectTo(request.ip, timings.listConnectMs)) {
        QLOG_DEBUG() << "connect to 8121 error ip:" << request.ip;
        reportError(request.byInput);
        return;
    }
    qDebug() << "start get server info...";
    // This answer decides havePassword only if the server information stays empty; otherwise bit 6
    // of the feature text does.
    const QByteArray passwordAnswer = channel.ask(CommandChannel::passwordConfigQuery(), timings.listAnswerMs);
    qDebug() << "ps content" << passwordAnswer;
    const bool asksPassword = !passwordAnswer.isEmpty() && passwordAnswer.contains("password");

    const QByteArray answer = channel.ask(CommandChannel::serverInfoQuery(), timings.listAnswerMs);
    qDebug() << "rect content" << answer;
    channel.close();
    // Has to come before the empty-answer branch, which emits its signal without looking at
    // m_cancel.
    if (m_cancel)
        return;
    if (answer.isEmpty()) {
        // A receiver that says nothing about itself is taken for the Windows receiver software.
        request.mac.clear();
        request.name = tr("unknow device");
        {
            QMutexLocker lock(&m_mutex);
            m_request = request;
        }
        emit signalConnectDevice(request.ip, request.mac, request.name, request.isHistoryDevice, request.byInput,
            false, asksPassword, false, true);
        return;
    }
    qDebug() << answer;
    ServerInfo info;
    if (!ServerInfo::parse(answer, &info)) {
        QLOG_DEBUG() << "ServerConnectHelper: the server information is no usable JSON object";
        reportError(request.byInput);
        return;
    }
    request.name = info.name;
    request.feature = info.feature;
    if (info.hasMac)
        request.mac = info.mac;
    reportDevice(request, FeatureFlags::fromText(request.feature).havePassword);
}

void ServerConnectHelper::runLetterCodeJob(Request request)
{
    const Timings timings = currentTimings();
    CommandChannelClient channel(&m_cancel);
    const bool reported = channel.connectTo(request.ip, timings.letterCodeMs)
        && checkCodeAndReport(&channel, &request, timings.letterCodeMs, timings.letterCodeMs);
    channel.close();
    if (!reported)
        reportError(request.byInput);
}

void ServerConnectHelper::runDigitCodeJob(Request request)
{
    const Timings timings = currentTimings();
    // Copied under the lock but called after its release: the source may be slow, and one that
    // called back into this class would deadlock on the non-recursive m_mutex.
    const std::function<QStringList()> localAddresses = [this] { QMutexLocker lock(&m_mutex); return m_localAddresses; }();
    const QStringList candidates = spliceCandidateIps(request.code, localAddresses());
    CommandChannelClient channel(&m_cancel);
    // The first candidate that accepts the code and describes itself wins. The default waits allow
    // 3000 + 3000 + 4000 ms for each, one after another.
    for (const QString &candidate : candidates) {
        if (m_cancel)
            return;
        request.ip = candidate;
        QLOG_DEBUG() << "slipce ip is::" << candidate;
        // A failed connectTo leaves by continue without a close, so the channel is reset here
        // before the next attempt.
        channel.abort();
        if (!channel.connectTo(candidate, timings.digitConnectMs))
            continue;
        const bool reported = checkCodeAndReport(&channel, &request, timings.digitCheckMs, timings.digitInfoMs);
        channel.close();
        if (reported)
            return;
    }
    reportError(request.byInput);
}

void ServerConnectHelper::runPasswordJob(Request request)
{
    const Timings timings = currentTimings();
    CommandChannelClient channel(&m_cancel);
    if (!channel.connectTo(request.ip, timings.passwordMs)) {
        QLOG_DEBUG() << "connect to 8121 error ip:" << request.ip;
        emit signalPassWordCheckFailed(request.byInput);
        return;
    }
    qDebug() << "start send password...";
    bool arrived = false;
    const QByteArray answer = channel.ask(CommandChannel::checkPassword(request.password), timings.passwordMs, &arrived);
    qDebug("ret: %d", int(arrived));
    qDebug() << answer;
    channel.close();
    if (!CommandChannelClient::isAccepted(answer)) {
        emit signalPassWordCheckFailed(request.byInput);
        return;
    }
    const FeatureFlags flags = FeatureFlags::fromText(request.feature);
    emit signalPassWordCheckSuccess(request.ip, request.mac, request.name, request.isHistoryDevice, request.byInput,
        flags.isQuesselPro, flags.isPreviewV2, flags.isWindows);
}

bool ServerConnectHelper::checkCodeAndReport(
    CommandChannelClient *channel, Request *request, int checkMs, int infoMs)
{
    bool arrived = false;
    // The code itself is sent as the password. A false result lets the caller try the next
    // candidate or report an error; true tells it to stop.
    const QByteArray answer = channel->ask(CommandChannel::checkPassword(request->code), checkMs, &arrived);
    qDebug("ret: %d", int(arrived));
    qDebug() << answer;
    if (!CommandChannelClient::isAccepted(answer)) {
        QLOG_DEBUG() << "get password error!";
        return false;
    }
    qDebug() << "start get server info...";
    const QByteArray info = channel->ask(CommandChannel::serverInfoQuery(), infoMs);
    if (info.isEmpty())
        return false;
    qDebug() << info;
    ServerInfo parsed;
    if (!ServerInfo::parse(info, &parsed)) {
        QLOG_DEBUG() << "ServerConnectHelper: the server information is no usable JSON object";
        return false;
    }
    // Filled in only after a successful parse, so a candidate that fails leaves no name or
    // features behind for the next.
    request->name = parsed.name;
    request->feature = parsed.feature;
    if (parsed.hasMac)
        request->mac = parsed.mac;
    if (m_cancel)
        return true; // nothing is reported after a cancel, and no further candidate is tried
    // havePassword is false because the receiver has just accepted the code as its password.
    reportDevice(*request, false);
    return true;
}

void ServerConnectHelper::reportDevice(const Request &request, bool havePassword)
{
    if (m_cancel)
        return;
    {
        // A password check that follows works on the receiver this job found.
        QMutexLocker lock(&m_mutex);
        // The job's copy holds the password from its start; one stored by checkPassword since then
        // must survive the overwrite.
        const QString password = m_request.password;
        m_request = request;
        m_request.password = password;
    }
    // The lock is released before the signal: a directly connected slot that calls checkPassword
    // locks m_mutex again and would otherwise deadlock.
    const FeatureFlags flags = FeatureFlags::fromText(request.feature);
    emit signalConnectDevice(request.ip, request.mac, request.name, request.isHistoryDevice, request.byInput,
        flags.isQuesselPro, havePassword, flags.isPreviewV2, flags.isWindows);
}

void ServerConnectHelper::reportError(bool byInput)
{
    if (!m_cancel)
        emit signalGetServerInforError(byInput);
}
