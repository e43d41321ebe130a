/*
 * Computes a centred window position and brings one of this process's own windows to the front.
 */
#include "WindowPlacement.h"

#include <QWidget>

QPoint centredPosition(const QRect &available, const QSize &window)
{
    const int right = available.left() + available.width() - 1;
    const int bottom = available.top() + available.height() - 1;
    // For an area of 1920 x 1080 at 0,0 and a window of 800 x 600, right is 1919 and bottom 1079,
    // which gives 559 and 239.
    return QPoint((right - window.width()) / 2, (bottom - window.height()) / 2);
}

void bringWindowToFront(WId window, bool stayOnTop)
{
    if (!window)
        return;
    QWidget *widget = QWidget::find(window);
    // find() knows only widgets of this process, and a child widget is left alone.
    if (!widget || !widget->isWindow())
        return;
    widget->show();
    if (stayOnTop != widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
        widget->show(); // changing the flags hides the window
    }
    widget->raise();
    widget->activateWindow();
}
