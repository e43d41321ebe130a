/*
 * Builds log texts from the virtual metaObject(), so a call from shared base code names the
 * object's own class.
 */
#include "PreviewLog.h"

#include "QsLog.h"

#include <QObject>

namespace PreviewLog {

QByteArray qualified(const QObject *object, const char *what)
{
    QByteArray text(object->metaObject()->className());
    text += "::";
    text += what;
    return text;
}

void debug(const QObject *object, const char *what)
{
    QLOG_DEBUG() << qualified(object, what).constData();
}

} // namespace PreviewLog
