#pragma once

#include <QString>

namespace corvane::platform {

// Whether a process with this executable name runs in the system.
bool isProcessRunning(const QString &executableName);

// The on-screen keyboard, where the desktop has one.
bool isOnScreenKeyboardShown();
void closeOnScreenKeyboard();
// False with a reason when the desktop offers no on-screen keyboard.
bool openOnScreenKeyboard(QString *reason);
// Executable name of the on-screen keyboard program.
QString onScreenKeyboardProgram();

} // namespace corvane::platform
