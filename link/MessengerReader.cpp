/*
 * Turns received chunks into text with one message per line. LineAssembler supplies the lines
 * ended by a line feed, and a bracket scan over its unfinished rest releases whole JSON objects
 * without waiting for one. The scan state describes the held bytes up to m_scanned, so it must be
 * reset whenever those bytes are replaced.
 */
#include "MessengerReader.h"

#include "JsonText.h"

MessengerReader::MessengerReader(int maxLineBytes)
    : m_lines(maxLineBytes)
{
}

QByteArray MessengerReader::take(QByteArray chunk)
{
    const int zero = chunk.indexOf('\0');
    if (zero >= 0)
        chunk.truncate(zero);
    const QList<QByteArray> lines = m_lines.append(chunk);
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + '\n';
    // A line feed (ending a line, delivered or dropped) or a line dropped for its size
    // restarts the held-back bytes.
    if (chunk.contains('\n') || m_lines.unfinished().size() < m_scanned)
        restartScan();
    // Runs after the finished lines were added, since the held bytes came later in the stream.
    takeWholeObjects(&text);
    return text;
}

void MessengerReader::clear()
{
    m_lines.clear();
    restartScan();
}

void MessengerReader::restartScan()
{
    m_scanned = 0;
    m_depth = 0;
    m_inString = false;
    m_escaped = false;
    m_notObjects = false;
}

// Resumes at m_scanned, so a held byte is not scanned twice. Held bytes {"a":1}{"b" release the
// first object and keep {"b" for the next chunk.
void MessengerReader::takeWholeObjects(QByteArray *text)
{
    while (!m_notObjects && m_scanned < m_lines.unfinished().size()) {
        const QByteArray &held = m_lines.unfinished();
        const char c = held.at(m_scanned++);
        // Brackets inside a string must not change the depth, and an escaped quote must not end
        // it: {"a":"}"} closes at its last byte.
        if (m_inString) {
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if (c == '"')
                m_inString = false;
            continue;
        }
        if (m_depth == 0) {
            if (c == ' ' || c == '\t' || c == '\r')
                continue;
            if (c != '{') {
                m_notObjects = true; // waits for its line feed like any other line
                return;
            }
        }
        if (c == '"') {
            m_inString = true;
        } else if (c == '{' || c == '[') {
            ++m_depth;
        } else if ((c == '}' || c == ']') && --m_depth == 0) {
            const QByteArray candidate = held.left(m_scanned);
            QJsonParseError error;
            const QJsonDocument document = corvane::readJson(candidate, &error);
            // Both bracket kinds share one counter, so a mismatch such as {"a":1] also reaches
            // depth 0 and is caught by the parser.
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                m_notObjects = true;
                return;
            }
            *text += candidate.trimmed() + '\n';
            // Taken out so that the object is not delivered again; a line feed arriving later then
            // ends an empty line.
            m_lines.dropUnfinished(m_scanned);
            restartScan();
        }
    }
}
