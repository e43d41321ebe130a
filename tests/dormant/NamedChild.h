#pragma once

#include <QString>
#include <QWidget>

// A widget of a form by its object name; a test without it cannot go on.
template <typename T>
T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}
