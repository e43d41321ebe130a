/*
 * Converts the place of a left press into a value in proportion to the widget's length, before the
 * base class handles the press.
 */
#include "VoiceSlider.h"

#include <QMouseEvent>

VoiceSlider::VoiceSlider(QWidget *parent)
    : QSlider(parent)
{
}

void VoiceSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The whole widget is the measure: the style's margins are not taken off.
        const int span = maximum() - minimum();
        int value;
        if (orientation() == Qt::Vertical) {
            // At least 1, to avoid dividing by zero. Since y grows downwards it is subtracted: at
            // height 200 and range 0 to 100, y 50 gives 150 * 100 / 200 = 75.
            const int height = qMax(1, this->height());
            value = minimum() + ((height - qRound(event->localPos().y())) * span) / height;
        } else {
            const int width = qMax(1, this->width());
            value = minimum() + (qRound(event->localPos().x()) * span) / width;
        }
        setValue(value);
        event->accept();
    }
    QSlider::mousePressEvent(event);
}
