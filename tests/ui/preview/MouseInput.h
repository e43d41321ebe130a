#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse events delivered straight to a widget, with the button state a real mouse would
// report (QTest's helpers leave the held buttons out of move events).
namespace mouse_input {

inline void send(QWidget *widget, QEvent::Type type, const QPointF &position, Qt::MouseButton button,
    Qt::MouseButtons held)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position.toPoint()), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *widget, const QPointF &position, Qt::MouseButton button = Qt::LeftButton)
{
    send(widget, QEvent::MouseButtonPress, position, button, button);
}

inline void move(QWidget *widget, const QPointF &position, Qt::MouseButtons held = Qt::LeftButton)
{
    send(widget, QEvent::MouseMove, position, Qt::NoButton, held);
}

inline void release(QWidget *widget, const QPointF &position, Qt::MouseButton button = Qt::LeftButton)
{
    send(widget, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

} // namespace mouse_input
