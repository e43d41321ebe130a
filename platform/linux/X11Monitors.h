#pragma once

#include <QList>
#include <QRect>

#include <X11/Xlib.h>

namespace corvane::platform::x11 {

// The screens of the desktop, the primary one first (the first listed one when none is
// marked primary); the whole root window when the server lists none.
QList<QRect> monitorRects(Display *display);

} // namespace corvane::platform::x11
