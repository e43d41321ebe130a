/*
 * Turns the reads of one connection into non-empty lines, joining pieces across reads and
 * releasing an unfinished text early once it parses as JSON.
 */
#include "ApiLineBuffer.h"

#include "ApiLines.h"
#include "QsLog.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

bool isWholeDocument(const QByteArray &text)
{
    // Only a text that could end an object is worth a parse.
    if (!text.trimmed().endsWith('}'))
        return false;
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError;
}

} // namespace

QList<QByteArray> ApiLineBuffer::append(const QByteArray &chunk)
{
    QList<QByteArray> lines = m_lines.append(ApiLines::beforeZero(chunk));
    if (const int dropped = m_lines.takeDroppedCount()) {
        QLOG_ERROR() << "ApiMessageHandler: dropped" << dropped << "line(s) longer than" << kMaxLineBytes << "bytes";
    }
    // {"a":1} without a line feed is released at once. Clearing it keeps it from being released
    // twice: a line feed that arrives in the next read then ends only an empty line, which is
    // removed below.
    if (isWholeDocument(m_lines.unfinished())) {
        lines.append(m_lines.unfinished());
        m_lines.clear();
    }
    lines.removeAll(QByteArray());
    return lines;
}

QByteArray ApiLineBuffer::takeRest()
{
    const QByteArray rest = m_lines.unfinished();
    m_lines.clear();
    return rest;
}
