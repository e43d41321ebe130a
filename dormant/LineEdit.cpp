/*
 * Announces Backspace first, then lifts read-only just for the base class's key handling.
 */
#include "LineEdit.h"

#include <QKeyEvent>

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        emit keyBackSpace();
    setReadOnly(false);
    QLineEdit::keyPressEvent(event);
    setReadOnly(true);
}
