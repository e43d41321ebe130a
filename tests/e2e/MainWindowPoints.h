#pragma once

#include <QByteArray>
#include <QPoint>

// What the whole-program runs share: points of the main window at scale 1 that several runs
// click, and the discovery answer of a newer receiver box.
inline const QPoint kPlaceholder(508, 252);
inline const QPoint kSettingsButton(140, 664);
inline const QPoint kMirrorButton(512, 470);
inline const QPoint kDisconnectButton(838, 207);
inline const QByteArray kNewerBox = R"({"name":"Meeting Room","feature":"100000","id":"00AABBCCDDEE"})";
