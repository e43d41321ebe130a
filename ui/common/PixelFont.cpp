/*
 * Changes size and weight on a copy of the widget's current font, so its family stays.
 */
#include "PixelFont.h"

#include <QWidget>

void setPixelFont(QWidget *widget, int pixels, int weight)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    widget->setFont(font);
}
