// The command handlers of ApiController, in dispatch order.
#include "ApiController.h"

#include "ConnectDeviceHelper.h"
#include "DevicesManager.h"
#include "DisplayDriverChecks.h"
#include "QsLog.h"
#include "Settings.h"
#include "TextChecks.h"
#include "TouchAble.h"
#include "desktop_rtsp.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTimer>

using ApiCommands::breaksLines;
using ApiCommands::isGiven;

namespace {

const QString kIp = QStringLiteral("IP");

// A key that isGiven refuses reads as empty text, so callers need one isEmpty test for a value
// left out and a value given empty.
QString givenText(const QVariantMap &command, const QString &key)
{
    return isGiven(command, key) ? command.value(key).toString() : QString();
}

// An address that may be passed on: it holds a dotted address and nothing that would end a line.
bool isUsableAddress(const QString &text)
{
    return !text.isEmpty() && !breaksLines(text) && isIPv4Address(text);
}

} // namespace

void ApiController::dealStartShareScreen(const QVariantMap &command)
{
    const QString target = givenText(command, kIp);
    if (target.isEmpty() || breaksLines(target)) {
        dealShareScreenResult(0);
        return;
    }
    // The target outlives this command: the delayed start below, the restarts after stream errors
    // and layout code 34 all start from it.
    m_mirrorTarget = target;
    m_reconnectCount = 0;
    // Cleared so that the first frame of this run answers with result 1; restarts of the same run
    // find it set and do not answer again.
    m_replied = false;
    if (isGiven(command, QStringLiteral("touchAble")))
        gTouchAble = command.value(QStringLiteral("touchAble")).toBool();
    // A command without the key counts as false, so 0 is saved below and an earlier choice does
    // not carry over.
    const bool extend
        = isGiven(command, QStringLiteral("extendScreen")) && command.value(QStringLiteral("extendScreen")).toBool();
    if (extend && !corvane::platform::isExtendScreenSupported()) {
        dealShareScreenResult(4);
        return;
    }
    saveExtendScreenEnable(extend ? 1 : 0);
    if (m_session) {
        stopMirror();
        // A running session is stopped at once and its successor starts 1000 ms later. The stop
        // count is captured after stopMirror, so this stop is already in it: if it went from 4 to
        // 5, the lambda holds 5, and a stop command within the second makes it 6 and cancels the
        // start.
        QTimer::singleShot(1000, this, [this, stops = m_stopCount] {
            if (!stoppedSince(stops))
                startMirror(m_mirrorTarget);
        });
    } else {
        startMirror(m_mirrorTarget);
    }
}

void ApiController::dealStopShareScreen(const QVariantMap &)
{
    // Called even without a session, because it also raises the stop count and so cancels a start
    // that is still waiting for its timer.
    stopMirror();
    sendResult(QStringLiteral("replyStopShareScreen"), 1);
}

void ApiController::dealStopRunning(const QVariantMap &)
{
    // The session is ended first, because exit makes the event loop return. No reply is sent for
    // this command.
    stopMirror();
    QCoreApplication::exit(0);
}

void ApiController::dealGetShareScreenState(const QVariantMap &)
{
    QJsonObject &reply = m_replies[QStringLiteral("replyShareScreenState")];
    // Tells that a session object exists, which is the case from startMirror on, before a first
    // frame has arrived.
    reply.insert(QStringLiteral("sharing"), m_session != nullptr);
    reply.insert(QStringLiteral("touchAble"), bool(gTouchAble));
    reply.insert(QStringLiteral("supportExtendScreen"), corvane::platform::isExtendScreenSupported());
    reply.insert(QStringLiteral("installExtendScreenDrive"), corvane::platform::isVirtualMonitorPresent());
    reply.insert(QStringLiteral("volume"), readSettingVolume());
    sendReply(reply);
}

void ApiController::dealSetShareScreenTouchable(const QVariantMap &command)
{
    const bool given = isGiven(command, QStringLiteral("touchAble"));
    // Without the key the current setting stays as it is and the reply says 0.
    if (given)
        gTouchAble = command.value(QStringLiteral("touchAble")).toBool();
    sendResult(QStringLiteral("replySetShareScreenTouchableJson"), given ? 1 : 0);
}

void ApiController::dealGetDeviceList(const QVariantMap &)
{
    QJsonArray devices;
    int count = 0;
    m_devices->fillDeviceArray(&devices, &count);
    QJsonObject &reply = m_replies[QStringLiteral("replyGetDeviceList")];
    reply.insert(QStringLiteral("length"), count);
    reply.insert(QStringLiteral("data"), devices);
    sendReply(reply);
}

void ApiController::dealConnectDevice(const QVariantMap &command)
{
    QString text;
    // The address wins when both keys are given; the pincode is looked at only without it. Just
    // the case with neither key is answered here, with 0.
    if (isGiven(command, kIp)) {
        text = givenText(command, kIp);
    } else if (isGiven(command, QStringLiteral("pincode"))) {
        text = givenText(command, QStringLiteral("pincode"));
    } else {
        dealConnectResult(0);
        return;
    }
    QLOG_DEBUG() << "ApiController::dealConnectDevice" << text;
    m_connectHelper->connectDevice(text);
}

void ApiController::dealDisconnectDevice(const QVariantMap &)
{
    // Goes further than stopMirror: it also removes the keep-alive and the state channel and
    // clears the target, so that a late startMirror finds an empty address and starts nothing.
    endMirroringRun();
    stopControlSession();
    sendResult(QStringLiteral("replyDisconnectDevice"), 1);
}

void ApiController::dealCheckPasswod(const QVariantMap &command)
{
    const QString address = givenText(command, kIp);
    const QString password = givenText(command, QStringLiteral("password"));
    QLOG_DEBUG() << "ApiController::dealCheckPasswod" << "ip" << address;
    // Both values must pass before the helper is asked; a missing password, a line break in it or
    // an unusable address is answered with 0 right here.
    if (!password.isEmpty() && !breaksLines(password) && isUsableAddress(address))
        m_connectHelper->checkPassword(address, password);
    else
        dealCheckPasswordResult(0);
}

void ApiController::dealStartControlServer(const QVariantMap &command)
{
    const QString address = givenText(command, kIp);
    QLOG_DEBUG() << "ApiController::dealStartControlServer" << "ip" << address;
    if (isUsableAddress(address)) {
        // Must be set before the signal: state 0 makes updateControlState open the session with
        // this member, not with an argument.
        m_controlServerAddress = address;
        emit signalNotifyStatus(0);
    } else {
        // State 6 becomes the start reply with result 4.
        emit signalNotifyStatus(6);
    }
}

void ApiController::dealStopControlServer(const QVariantMap &)
{
    // State 1 ends the control session and sends the stop reply, so nothing is replied here.
    emit signalNotifyStatus(1);
}

void ApiController::dealControlServerRequestCast(const QVariantMap &command)
{
    // Set anew for each command, so that an earlier 8 does not linger. A type of 8 is taken over,
    // while 9 or a missing type leaves 7. It has to be final before the signal, since state 7
    // picks the message to send by it.
    m_requestCastType = 7;
    if (isGiven(command, QStringLiteral("type"))) {
        const int type = command.value(QStringLiteral("type")).toInt();
        if (type == 7 || type == 8)
            m_requestCastType = type;
    }
    emit signalNotifyStatus(7);
}

void ApiController::dealSetShareScreenVolume(const QVariantMap &command)
{
    // A missing key becomes -1 and so fails the same range check as a bad value: 0 and 100 are
    // stored, -1 and 101 are answered with 0 and leave the setting alone.
    const int value = isGiven(command, QStringLiteral("volume")) ? command.value(QStringLiteral("volume")).toInt() : -1;
    QLOG_DEBUG() << "ApiController::dealSetShareScreenVolume" << " value " << value;
    const bool stored = value >= 0 && value <= 100;
    if (stored)
        saveSetting(QStringLiteral("/other/volume"), QString::number(value));
    sendResult(QStringLiteral("replyShareScreenVolume"), stored ? 1 : 0);
}

void ApiController::dealPauseShareScreen(const QVariantMap &)
{
    if (m_session)
        m_session->pauseMirror();
    // Without a session there is nothing to pause and the result is -1, not 0.
    sendResult(QStringLiteral("replyPauseShareScreen"), m_session ? 1 : -1);
}

void ApiController::dealResumeShareScreen(const QVariantMap &)
{
    if (m_session)
        m_session->resumeMirror();
    sendResult(QStringLiteral("replyResumeShareScreen"), m_session ? 1 : -1);
}

void ApiController::dealSetClientName(const QVariantMap &command)
{
    const QString name = givenText(command, QStringLiteral("name"));
    // An empty name or one with a line break is refused with 0 and the stored name stays.
    const bool stored = !name.isEmpty() && !breaksLines(name);
    if (stored)
        saveClientName(name);
    sendResult(QStringLiteral("replySetClientName"), stored ? 1 : 0);
}

void ApiController::dealGetClientName(const QVariantMap &)
{
    QJsonObject &reply = m_replies[QStringLiteral("replyGetClientName")];
    reply.insert(QStringLiteral("name"), readClientName());
    sendReply(reply);
}

void ApiController::dealControlServerCancelFullScreen(const QVariantMap &)
{
    // State 8 sends the request over the control session, or replies -1 if there is none.
    emit signalNotifyStatus(8);
}
