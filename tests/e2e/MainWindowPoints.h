#pragma once

#include "AcceptingBox.h"
#include "BoxCommandChannel.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "ReceiverBox.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>

// What the whole-program runs share: points of the main window at scale 1 that several runs
// click, parts of it that they look at, the discovery answer of a newer receiver box, and the
// box made ready for a connection.
inline const QPoint kPlaceholder(508, 252);
inline const QPoint kSettingsButton(140, 664);
inline const QPoint kMirrorButton(512, 470);
inline const QPoint kMirrorControlButton(680, 470);
inline const QPoint kDisconnectButton(838, 207);
inline const QPoint kCloseButton(872, 120);
inline const QPoint kViewTab(195, 235);
// The full-screen button on the windowed view's bar.
inline const QPoint kFullScreenButton(759, 515);
// The tabs, which show View and Share Items only while connected; the connect page's title.
inline const QRect kTabColumn(116, 164, 160, 144);
inline const QRect kConnectTitle(332, 176, 240, 40);
inline const QByteArray kNewerBox = R"({"name":"Meeting Room","feature":"100000","id":"00AABBCCDDEE"})";

// Opens the three channels a connection needs (command channel, messenger, keep-alive) and
// has the command channel describe the box with serverInfo; false when one cannot listen.
inline bool listenForConnection(ReceiverBox &box, const QByteArray &serverInfo = kNewerBox)
{
    const bool listening = box.commandChannel().listen() && box.messenger().listen() && box.keepAlive().listen();
    box.commandChannel().setServerInfo(serverInfo);
    return listening;
}

// The box ready for a connection that goes on to mirroring: it accepts the control session,
// takes the video data and has its state channel open.
inline bool listenForMirroring(ReceiverBox &box, const QByteArray &serverInfo = kNewerBox)
{
    scriptAcceptingBox(box);
    box.mirrorData();
    box.stateChannel();
    return listenForConnection(box, serverInfo);
}
