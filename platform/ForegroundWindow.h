#pragma once

#include <QRect>
#include <QString>

namespace corvane::platform {

// Executable file name of the program that owns the active window; empty when unknown.
QString foregroundProcessName();
// Rectangle of the active window in desktop coordinates; empty when unknown.
QRect foregroundWindowRect();

} // namespace corvane::platform
