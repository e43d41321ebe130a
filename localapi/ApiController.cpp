/*
 * Sets up the controller, routes each command to its handler and turns results into reply lines.
 * runCommand() picks a handler by the command's number; results of connect and password checks
 * come back later as signals from the connect helper. Each result is written into a reply object
 * kept in m_replies under its name, then sent through sendMsg. No lock guards those objects, so
 * the result slots belong in the controller's own thread.
 */
#include "ApiController.h"

#include "ConnectDeviceHelper.h"
#include "DevicesManager.h"
#include "HardInfoManager.h"
#include "QsLog.h"
#include "Settings.h"
#include "TouchAble.h"

#include <QMutex>
#include <QMutexLocker>

ApiController *ApiController::instance()
{
    // Two threads asking at once must not create two controllers, so the check and the creation
    // share this lock. The first caller's thread becomes the controller's thread.
    static QMutex creation;
    static ApiController *controller = nullptr;
    QMutexLocker lock(&creation);
    if (!controller)
        controller = new ApiController;
    return controller;
}

ApiController::ApiController()
    : QObject(nullptr)
{
    gTouchAble = true;
    // Connected to its own slots so that another thread can emit the signal and have the work
    // queued to the controller's thread, instead of calling the slot directly.
    connect(this, &ApiController::signalStartTVMirror, this, &ApiController::startTVMirror);
    connect(this, &ApiController::signalStopTVMirror, this, &ApiController::stopTVMirror);
    m_devices = DevicesManager::instance();
    m_connectHelper = new ConnectDeviceHelper;
    // The helper reports with two signals of one name: the result alone, or the result with
    // address and name. Each overload has to be picked explicitly to reach its matching slot.
    connect(m_connectHelper, qOverload<int>(&ConnectDeviceHelper::connectResultSignal), this,
        qOverload<int>(&ApiController::dealConnectResult));
    connect(m_connectHelper, qOverload<int, QString, QString>(&ConnectDeviceHelper::connectResultSignal), this,
        qOverload<int, QString, QString>(&ApiController::dealConnectResult));
    connect(m_connectHelper, &ConnectDeviceHelper::checkPsResultSignal, this, &ApiController::dealCheckPasswordResult);
    connect(this, &ApiController::signalNotifyStatus, this, &ApiController::updateControlState);
    // A saved name is kept. Without one, the first 13 characters of the host name are stored:
    // "MEETINGROOM-PC-07" becomes "MEETINGROOM-P".
    if (readClientName().isEmpty())
        saveClientName(HardInfoManager().getHostName().left(13));
}

// The session objects live until the process ends, as the controller does.
ApiController::~ApiController() = default;

void ApiController::runCommand(ApiCommands::Command command, const QVariantMap &object)
{
    using Handler = void (ApiController::*)(const QVariantMap &);
    // Indexed by Command, so the order must match the enum exactly. All handlers share one
    // signature, so a swapped pair would compile and run the wrong command.
    static const Handler handlers[ApiCommands::CommandCount] = {
        &ApiController::dealStartShareScreen,
        &ApiController::dealStopShareScreen,
        &ApiController::dealStartTVMirror,
        &ApiController::dealStopTVMirror,
        &ApiController::dealStopRunning,
        &ApiController::dealGetShareScreenState,
        &ApiController::dealSetShareScreenTouchable,
        &ApiController::dealSetTVMirrorTitle,
        &ApiController::dealSetTVMirrorIcon,
        &ApiController::dealGetDeviceList,
        &ApiController::dealConnectDevice,
        &ApiController::dealDisconnectDevice,
        &ApiController::dealCheckPasswod,
        &ApiController::dealStartControlServer,
        &ApiController::dealStopControlServer,
        &ApiController::dealControlServerRequestCast,
        &ApiController::dealSetShareScreenVolume,
        &ApiController::dealPauseShareScreen,
        &ApiController::dealResumeShareScreen,
        &ApiController::dealSetClientName,
        &ApiController::dealGetClientName,
        &ApiController::dealControlServerCancelFullScreen,
    };
    // A number outside the table is ignored without a reply; indexing with it would read past the
    // array.
    if (command < 0 || command >= ApiCommands::CommandCount)
        return;
    (this->*handlers[command])(object);
}

void ApiController::sendReply(const QJsonObject &reply)
{
    emit sendMsg(ApiReplies::line(reply));
}

void ApiController::sendResult(const QString &replyName, int result)
{
    // A reference to the kept reply, not a fresh object: fields set on it earlier go out again
    // together with the new result.
    QJsonObject &reply = m_replies[replyName];
    reply.insert(QStringLiteral("result"), result);
    sendReply(reply);
}

void ApiController::dealConnectResult(int result)
{
    QJsonObject &reply = m_replies[QStringLiteral("replyConnectDevice")];
    reply.insert(QStringLiteral("result"), result);
    // A typed address is answered by result alone: nothing of an earlier code's answer stays.
    reply.remove(QStringLiteral("IP"));
    reply.remove(QStringLiteral("name"));
    sendReply(reply);
}

void ApiController::dealConnectResult(int result, QString address, QString name)
{
    // Uses the same kept object as the overload above, and overwrites all three fields so that no
    // value of an earlier answer remains.
    QJsonObject &reply = m_replies[QStringLiteral("replyConnectDevice")];
    reply.insert(QStringLiteral("result"), result);
    reply.insert(QStringLiteral("IP"), address);
    reply.insert(QStringLiteral("name"), name);
    sendReply(reply);
}

void ApiController::dealCheckPasswordResult(int result)
{
    sendResult(QStringLiteral("replyCheckPassword"), result);
}

void ApiController::dealShareScreenResult(int result)
{
    sendResult(QStringLiteral("replyStartShareScreen"), result);
}
