#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

// How the local control API reads its input: UTF-8 text up to the first zero byte, one JSON
// object per line.
namespace ApiLines {

// The non-empty lines of one datagram, cut at its first zero byte; the text after the last line
// feed is a line of its own.
QList<QByteArray> splitChunk(const QByteArray &chunk);

// The bytes up to the first zero byte.
QByteArray beforeZero(const QByteArray &bytes);

// One line as a JSON object; a line that is no JSON, or JSON that is no object, is logged as an
// error and gives false.
bool parseObject(const QByteArray &line, QJsonObject *object);

} // namespace ApiLines
