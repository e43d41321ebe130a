#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace corvane::platform {

// One application window of the desktop as a window picker lists it.
struct ApplicationWindow {
    quintptr id = 0;
    QString title; // at most 512 characters; empty when the window has none
    QImage icon; // the largest icon the window offers; null when it offers none
};

// The visible application windows of the desktop, topmost first, each once: windows that
// are hidden, owned by another window, or serve as a dock, desktop, tool or tool bar are left
// out. Empty where there is no desktop to ask.
QList<ApplicationWindow> listApplicationWindows();

} // namespace corvane::platform
