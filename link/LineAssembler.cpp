/*
 * Carries the unfinished line from one append call to the next in m_tail, with m_skipping marking
 * that the current line has already been given up.
 */
#include "LineAssembler.h"

LineAssembler::LineAssembler(int maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{
}

QList<QByteArray> LineAssembler::append(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    int start = 0;
    while (start < bytes.size()) {
        const int feed = bytes.indexOf('\n', start);
        const int end = feed < 0 ? bytes.size() : feed;
        if (!m_skipping) {
            // Checked before copying, so the tail never outgrows the cap: with a cap of 8, 5 bytes
            // held plus 3 new pass, plus 4 drop the line.
            if (m_tail.size() + (end - start) > m_maxLineBytes) {
                m_tail.clear();
                m_skipping = true;
                ++m_dropped;
            } else {
                m_tail.append(bytes.constData() + start, end - start);
            }
        }
        if (feed < 0)
            break;
        if (!m_skipping)
            lines.append(m_tail);
        // The line feed also ends skipping, so the next line starts afresh.
        m_tail.clear();
        m_skipping = false;
        start = feed + 1;
    }
    return lines;
}

int LineAssembler::takeDroppedCount()
{
    const int dropped = m_dropped;
    m_dropped = 0;
    return dropped;
}

void LineAssembler::clear()
{
    // The dropped count survives for takeDroppedCount.
    m_tail.clear();
    m_skipping = false;
}
