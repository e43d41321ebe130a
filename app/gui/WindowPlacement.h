#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <qwindowdefs.h>

// Where a window of the given size goes to sit in the middle of the available area:
// x = (right - width) / 2 and y = (bottom - height) / 2, with right and bottom the last
// pixel of the area; negative when the window is larger than the area.
QPoint centredPosition(const QRect &available, const QSize &window);

// Shows a top-level window and makes it the active one. With stayOnTop false it ends up
// above the others without staying on top. A null or unknown handle does nothing.
void bringWindowToFront(WId window, bool stayOnTop);
