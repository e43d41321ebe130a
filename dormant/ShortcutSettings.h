#pragma once

#include <QString>

// The three hot keys in "settings.ini": "NONE" (no hot key) or a key text such as
// "Ctrl+Shift+Alt+K". A missing or empty value reads as the default.
QString readCastShortcut(); // "/other/CastShortcut", "Ctrl+E"
void writeCastShortcut(const QString &key);
QString readPauseCastShortcut(); // "/other/PauseCastShortcut", "Ctrl+P"
void writePauseCastShortcut(const QString &key);
QString readMuteShortcut(); // "/other/MuteShortcut", "Ctrl+Alt+M"
void writeMuteShortcut(const QString &key);
