/*
 * Shows and raises the window, then on X11 sets a kept-above hint that a timer clears; the window
 * is the timer's context, so destroying it first cancels that call.
 */
#include "WindowKeptAbove.h"

#include "WindowStacking.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void keepAboveBriefly(QWidget *window, int durationMs)
{
    window->show();
    window->raise();
    if (!onX11())
        return;
    const quintptr handle = window->winId();
    corvane::platform::setKeptAbove(handle, true);
    QTimer::singleShot(durationMs, window, [handle] { corvane::platform::setKeptAbove(handle, false); });
}
