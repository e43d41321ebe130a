#pragma once

#include "receiver_device.h"

#include <QString>

// One-click launchers on the presenter's desktop that start this program with a share
// request for one receiver: "<address> ShareScreen|TVMirror|ShareExtendScreen [Pin:<code>]
// Shortcut". Only one exists at a time: the path of the last one is kept in "settings.ini"
// under "/other/ShortcutPath" and that file is deleted before a new one is written.
namespace DesktopShortcut {

constexpr const char *kExtension = ".desktop";
constexpr const char *kDescription = "Plovex lnk to share screen";

// Share kind: 1 screen, 2 the receiver's screen mirrored to the PC, 3 extended screen (any
// other kind counts as 1); extend forces the extended screen. The receiver's name names the
// file, made safe first (no "/", "\", control characters or leading dots; the address when
// nothing is left). A receiver whose address is no dotted IPv4 address gets no launcher; the
// " Pin:" part is there only when the fourth field (sn) is a code of 6 to 8 letters and digits.
// The last three parameters are not read.
// True when the launcher was saved.
bool createDesktopShortcut(const receiver_device &receiver, int shareKind, bool extend, int = 0,
    const QString & = QString(), const QString & = QString());

// Writes a desktop entry launcher at linkPath. A null target stands for this program, a
// null arguments, working folder or description text is left out; the arguments are split
// like a command line. Launchers have no hot key or window state, so those are not written.
bool createShellLink(const QString &target, const QString &arguments, const QString &workingFolder, int hotKey,
    const QString &description, int showCommand, const QString &linkPath);

QString readShortcutPath();
void writeShortcutPath(const QString &path);

// The base name a receiver's launcher gets (without the extension).
QString launcherBaseName(const receiver_device &receiver);
// One command-line argument quoted and escaped for an Exec key, "%" included.
QString quoteExecArgument(const QString &argument);

} // namespace DesktopShortcut

// True on a 64-bit x86 or Itanium machine, whatever this process was built for.
bool isNative64BitSystem();
