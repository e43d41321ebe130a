/*
 * Cuts raw input at its first zero byte, splits it into lines and turns a line into a JSON object.
 */
#include "ApiLines.h"

#include "JsonText.h"
#include "QsLog.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace ApiLines {

QByteArray beforeZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QList<QByteArray> splitChunk(const QByteArray &chunk)
{
    // The text "a\n\nb\n" splits into a, an empty piece, b and another empty piece; removeAll
    // leaves a and b.
    QList<QByteArray> lines = beforeZero(chunk).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

bool parseObject(const QByteArray &line, QJsonObject *object)
{
    QJsonParseError error;
    const QJsonDocument document = corvane::readJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        QLOG_ERROR() << "JsonParseError::" << error.error;
        QLOG_ERROR() << QString::fromUtf8(line);
        return false;
    }
    // Valid JSON such as [1] gets this far and is refused here. *object is written only on
    // success.
    if (!document.isObject()) {
        QLOG_ERROR() << "Json is Null" << QString::fromUtf8(line);
        return false;
    }
    *object = document.object();
    return true;
}

} // namespace ApiLines
