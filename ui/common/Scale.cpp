/*
 * Derives pixel sizes from the width of screen 0.
 */
#include "Scale.h"

#include <QApplication>
#include <QDesktopWidget>

namespace Scale {

double factor()
{
    const QRect screen = desktop()->screenGeometry(0);
    const double s = screen.width() / 1920.0;
    // A width of 2560 gives 1.333, so size(40) is 53; 1366 gives 1.0.
    return s < 1.0 ? 1.0 : s;
}

int size(double n, double s)
{
    return static_cast<int>(n * s);
}

int size(double n)
{
    return size(n, factor());
}

QDesktopWidget *desktop()
{
    return QApplication::desktop();
}

} // namespace Scale
