/*
 * Turns the click position into a proportional value, then passes the press on to QSlider.
 */
#include "MySlider.h"

#include <QMouseEvent>

MySlider::MySlider(QWidget *parent)
    : QSlider(parent)
{
}

void MySlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int span = maximum() - minimum();
        if (orientation() == Qt::Vertical) {
            const int y = qRound(event->localPos().y());
            // Measured from the bottom: with range 0 to 100 and height 200, y 50 gives 100 * 150 /
            // 200 = 75.
            setValue(minimum() + span * (height() - y) / qMax(1, height()));
        } else {
            const int x = qRound(event->localPos().x());
            setValue(minimum() + span * x / qMax(1, width()));
        }
        QSlider::mousePressEvent(event);
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}
