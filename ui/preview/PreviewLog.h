#pragma once

#include <QByteArray>

class QObject;

// Log texts that begin with the class of the window that writes them, so one shared
// implementation writes "desktop_preview::..." or "desktop_preview_v2::..." as its caller is.
namespace PreviewLog {

// "<class of object>::<what>".
QByteArray qualified(const QObject *object, const char *what);
// That text alone at Debug level.
void debug(const QObject *object, const char *what);

} // namespace PreviewLog
