/*
 * Derives one scale from the screen and applies it to a dialog's window, returning it so that the
 * caller can size its fonts to match.
 */
#include "DialogScale.h"

#include "DialogShadow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

DialogScale dialogScale(double ratio, int designWidth, int designHeight)
{
    const double x = primaryScreenLongSide() * ratio;
    DialogScale scale;
    // For L = 2560, ratio 0.182 and a 350 x 200 design: side 465, height 465 x 200 / 350 = 265,
    // window 485 x 285.
    scale.side = x > designWidth ? int(x) : designWidth;
    scale.factor = float(scale.side) / float(designWidth);
    scale.size = QSize(scale.side + 20, scale.side * designHeight / designWidth + 20);
    return scale;
}

DialogScale prepareFramelessDialog(QDialog *dialog, Qt::WindowFlags extraFlags, double ratio, int designWidth,
    int designHeight)
{
    dialog->setWindowFlags(extraFlags | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    const DialogScale scale = dialogScale(ratio, designWidth, designHeight);
    dialog->resize(scale.size);
    return scale;
}

int quarterScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the width counts as 0, which gives 400; 1920 gives 480.
    return qMax(400, (screen ? screen->geometry().width() : 0) / 4);
}
