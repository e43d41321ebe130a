#pragma once

#include "BoxCommandChannel.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "ReceiverBox.h"

#include <QByteArray>
#include <QPoint>

// What the whole-program runs share: points of the main window at scale 1 that several runs
// click, the discovery answer of a newer receiver box, and the box made ready for a connection.
inline const QPoint kPlaceholder(508, 252);
inline const QPoint kSettingsButton(140, 664);
inline const QPoint kMirrorButton(512, 470);
inline const QPoint kDisconnectButton(838, 207);
inline const QByteArray kNewerBox = R"({"name":"Meeting Room","feature":"100000","id":"00AABBCCDDEE"})";

// Opens the three channels a connection needs (command channel, messenger, keep-alive) and
// has the command channel describe the box with serverInfo; false when one cannot listen.
inline bool listenForConnection(ReceiverBox &box, const QByteArray &serverInfo = kNewerBox)
{
    const bool listening = box.commandChannel().listen() && box.messenger().listen() && box.keepAlive().listen();
    box.commandChannel().setServerInfo(serverInfo);
    return listening;
}
