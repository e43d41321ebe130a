#pragma once

#include <QPoint>
#include <QtGlobal>

#include <optional>

namespace corvane::platform {

// Whether the desktop shows the top-level window that holds the native window at a desktop
// point, nothing of another window above it there: true when it does, false when another
// window (or the bare desktop) is there, no value where no window system can tell (no X
// server, no such window).
std::optional<bool> windowShownAt(quintptr window, const QPoint &desktopPoint);

} // namespace corvane::platform
