/*
 * Reports focus changes and three keys as signals, on top of the line edit's normal editing.
 */
#include "MyLineEdit.h"

#include <QDebug>
#include <QKeyEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The base class edits first, so a text change is reported before the key code goes out; if
    // handling it hides the field, no code is sent.
    QLineEdit::keyPressEvent(event);
    if (!isVisible()) {
        qDebug() << "the view is not visiable";
        return;
    }
    qDebug() << "the view is  visiable " << event->key();
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        emit keyPressSignal(kKeyDelete);
        break;
    case Qt::Key_Return:
        emit keyPressSignal(kKeyEnter);
        break;
    default:
        break;
    }
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusChangeSignal(true);
    QLineEdit::focusInEvent(event);
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusChangeSignal(false);
    QLineEdit::focusOutEvent(event);
}
