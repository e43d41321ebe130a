#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The commands of the local control API, in dispatch order: a line naming several runs them in
// this order, whatever the order of its keys.
namespace ApiCommands {

enum Command {
    StartShareScreen,
    StopShareScreen,
    StartTVMirror,
    StopTVMirror,
    StopRunning,
    GetShareScreenState,
    SetShareScreenTouchable,
    SetTVMirrorTitle,
    SetTVMirrorIcon,
    GetDeviceList,
    ConnectDevice,
    DisconnectDevice,
    CheckPassword,
    StartControlServer,
    StopControlServer,
    ControlServerRequestCast,
    SetShareScreenVolume,
    PauseShareScreen,
    ResumeShareScreen,
    SetClientName,
    GetClientName,
    ControlServerCancelFullScreen,
    CommandCount
};

const QStringList &names();

// The commands an object names with a value other than null, in dispatch order.
QList<Command> commandsIn(const QJsonObject &object, const QStringList &table = names());

// A text holding CR, LF or NUL, which would end or cut a line of a receiver's command channel:
// every text the interface passes on must be free of them.
bool breaksLines(const QString &text);

// A key holds a value other than null.
bool isGiven(const QVariantMap &command, const QString &key);

} // namespace ApiCommands
