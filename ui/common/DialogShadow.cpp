/*
 * Measures the primary screen for dialogs and paints their white card with its shadow; without a
 * screen the measure is 0.
 */
#include "DialogShadow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

int primaryScreenLongSide()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect geometry = screen->geometry();
    return qMax(geometry.width(), geometry.height());
}

void paintDialogShadow(QWidget *widget)
{
    const int w = widget->width();
    const int h = widget->height();
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRect(10, 10, w - 20, h - 20), Qt::white);
    painter.setBrush(Qt::NoBrush);
    // Each outline is one pixel further out and fainter: alpha 15 at the card's edge, 1 (1.5
    // truncated) at the tenth, one pixel inside the widget.
    for (int i = 0; i < 10; ++i) {
        painter.setPen(QColor(0, 0, 0, static_cast<int>(15 - 1.5 * i)));
        painter.drawRect(QRect(10 - i, 10 - i, w - 20 + 2 * i, h - 20 + 2 * i));
    }
}
