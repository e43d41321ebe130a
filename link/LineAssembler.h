#pragma once

#include <QByteArray>
#include <QList>

// Cuts a byte stream into lines at line feeds. An unfinished line is kept until its line
// feed arrives; a line longer than the cap is dropped whole (its bytes are skipped up to
// the next line feed), so a peer that never ends a line costs bounded memory.
class LineAssembler {
public:
    static constexpr int kDefaultMaxLineBytes = 64 * 1024;

    explicit LineAssembler(int maxLineBytes = kDefaultMaxLineBytes);

    // Complete lines, without their line feed, in order.
    QList<QByteArray> append(const QByteArray &bytes);
    // Lines dropped for their size since the last call.
    int takeDroppedCount();
    // The line still waiting for its line feed (empty while an oversize one is skipped).
    const QByteArray &unfinished() const { return m_tail; }
    // Forgets the first bytes of the unfinished line (they were used up another way).
    void dropUnfinished(int bytes) { m_tail.remove(0, bytes); }
    void clear();

private:
    int m_maxLineBytes;
    QByteArray m_tail;
    bool m_skipping = false;
    int m_dropped = 0;
};
