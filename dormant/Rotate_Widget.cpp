/*
 * Draws a spinner: a timer asks for repaints, a paint hands the shared angle and the current image
 * to paintTurningPixmap, and a resize makes that image anew.
 */
#include "Rotate_Widget.h"

#include "TurningPixmap.h"

#include <QResizeEvent>
#include <QTimer>

int Rotate_Widget::rotateAngle = 0;

Rotate_Widget::Rotate_Widget(QWidget *parent)
    : QWidget(parent)
    , timer(new QTimer(this))
{
    timer->start(kRepaintMs);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
}

void Rotate_Widget::resizeEvent(QResizeEvent *event)
{
    const QSize target = event->size() - QSize(1, 1);
    // Scaling starts from the resource and not from the previous image, so repeated resizes do not
    // add up their losses.
    image = QPixmap(QStringLiteral(":/res/ui/loading.png")).scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void Rotate_Widget::paintEvent(QPaintEvent *)
{
    paintTurningPixmap(this, rotateAngle, image);
}
