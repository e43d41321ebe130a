/*
 * Advances the caller's angle by ten degrees, then draws the picture turned about the widget's
 * centre.
 */
#include "TurningPixmap.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

void paintTurningPixmap(QWidget *widget, int &sharedAngle, const QPixmap &picture)
{
    sharedAngle += 10;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(widget->width() / 2, widget->height() / 2);
    painter.rotate(sharedAngle);
    painter.drawPixmap(-(picture.width() / 2), -(picture.height() / 2), picture);
    // 360 is still drawn before the reset, so a turn takes 36 paints.
    if (sharedAngle >= 360)
        sharedAngle = 0;
}
