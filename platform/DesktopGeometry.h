#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace corvane::platform {

// A top-level window of the desktop; 0 stands for the whole desktop.
using NativeWindow = unsigned long;

// Size of the window's client area (the whole desktop for 0); empty when it is unknown.
QSize windowClientSize(NativeWindow window);
// Size of the primary screen.
QSize primaryScreenSize();
// Geometry of every screen of the desktop, the primary one first.
QList<QRect> screenGeometries();

} // namespace corvane::platform
