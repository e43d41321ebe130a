#pragma once

#include "ApiCommands.h"
#include "ApiReplies.h"
#include "receiver_device.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class ConnectDeviceHelper;
class DevicesManager;
class Messenger;
class MirrorStateManager;
class desktop_heartbeat;
class desktop_preview_v2;
class desktop_rtsp;

// The controller behind the local control API. Another program on this PC sends it commands;
// it runs a receiver session of its own (mirroring to a receiver, a preview of a receiver's
// screen, a message session with a receiver, the discovered receivers, connect and password
// checks) and answers every command and report with a reply line to all connected clients.
// It lives in the thread that first asks for it, and every command runs there.
class ApiController : public QObject {
    Q_OBJECT
public:
    static ApiController *instance();
    ~ApiController() override;

    // One command of a client's line, with the whole object the line holds.
    void runCommand(ApiCommands::Command command, const QVariantMap &object);

    void startMirror(const QString &address);
    void stopMirror();
    void startControlSession(const QString &address);
    void stopControlSession();
    void resetServerInfo();
    void sendControlServerState(int state);
    // Sends one reply object as one line to every client.
    void sendReply(const QJsonObject &reply);

    ConnectDeviceHelper *connectDeviceHelper() const { return m_connectHelper; }
    // The last title a client gave the preview window.
    static QString lastTVMirrorTitle();

signals:
    void signalStartTVMirror(QString address);
    void signalStopTVMirror();
    void sendMsg(QByteArray line);
    void signalNotifyStatus(int state);

public slots:
    void mirroringStatus(int status);
    void updateLayoutStatus(int code);
    void startTVMirror(QString address);
    void stopTVMirror();
    void dealConnectResult(int result);
    void dealConnectResult(int result, QString address, QString name);
    void dealCheckPasswordResult(int result);
    void dealShareScreenResult(int result);
    void updateControlState(int state);
    void dealCMD(short code, short value);
    void dealCMD(short code, QString text);
    void dealCMD(short code);

private:
    ApiController();

    void dealStartShareScreen(const QVariantMap &command);
    void dealStopShareScreen(const QVariantMap &command);
    void dealStartTVMirror(const QVariantMap &command);
    void dealStopTVMirror(const QVariantMap &command);
    void dealStopRunning(const QVariantMap &command);
    void dealGetShareScreenState(const QVariantMap &command);
    void dealSetShareScreenTouchable(const QVariantMap &command);
    void dealSetTVMirrorTitle(const QVariantMap &command);
    void dealSetTVMirrorIcon(const QVariantMap &command);
    void dealGetDeviceList(const QVariantMap &command);
    void dealConnectDevice(const QVariantMap &command);
    void dealDisconnectDevice(const QVariantMap &command);
    void dealCheckPasswod(const QVariantMap &command);
    void dealStartControlServer(const QVariantMap &command);
    void dealStopControlServer(const QVariantMap &command);
    void dealControlServerRequestCast(const QVariantMap &command);
    void dealSetShareScreenVolume(const QVariantMap &command);
    void dealPauseShareScreen(const QVariantMap &command);
    void dealResumeShareScreen(const QVariantMap &command);
    void dealSetClientName(const QVariantMap &command);
    void dealGetClientName(const QVariantMap &command);
    void dealControlServerCancelFullScreen(const QVariantMap &command);

    // Sends a reply after setting "result".
    void sendResult(const QString &replyName, int result);
    // Stream error: waits for the receiver's stop word, then restarts or gives up.
    void handleStreamError();
    // True when mirroring was stopped after the stop count read `stops`: a restart decided
    // then must not undo that stop.
    bool stoppedSince(quint64 stops) const;
    // The receiver's rotation, passed on to a running preview when it changes.
    void dealRotation(qint16 rotation);
    // Ends the mirroring run and its side channels for good and forgets the target.
    void endMirroringRun();

    desktop_rtsp *m_session = nullptr;
    MirrorStateManager *m_stateChannel = nullptr;
    desktop_heartbeat *m_keepAlive = nullptr;
    QString m_mirrorTarget;
    int m_reconnectCount = 0;
    bool m_replied = false;
    quint64 m_stopCount = 0; // every stopMirror
    ApiReplies m_replies;
    // Made by the first "startTVMirror", kept for the controller's life.
    desktop_preview_v2 *m_preview = nullptr;
    DevicesManager *m_devices = nullptr;
    ConnectDeviceHelper *m_connectHelper = nullptr;
    Messenger *m_controlSession = nullptr;
    receiver_device m_controlReceiver;
    qint16 m_multiScreen = -1;
    qint16 m_castState = -1;
    qint16 m_rotation = 0;
    QString m_controlServerAddress;
    int m_requestCastType = -1;
};
