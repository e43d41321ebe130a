#pragma once

#include "LineAssembler.h"

#include <QByteArray>

// Turns the bytes of the messenger line, read by read, into the text the messenger parses:
// whole lines, each ended by a line feed. A chunk ends at its first zero byte. Bytes after
// the last line feed wait for the rest of their line, except that a complete JSON object
// among them goes on at once: some receivers end a message without a line feed.
class MessengerReader {
public:
    explicit MessengerReader(int maxLineBytes = LineAssembler::kDefaultMaxLineBytes);

    // The text to deliver for one read; empty when nothing is complete yet.
    QByteArray take(QByteArray chunk);
    // Lines dropped for their size since the last call.
    int takeDroppedCount() { return m_lines.takeDroppedCount(); }
    void clear();

private:
    void takeWholeObjects(QByteArray *text);
    void restartScan();

    LineAssembler m_lines;
    // Scan of the held-back bytes, carried from read to read so that each byte is looked
    // at once: how far it got, the nesting depth, and whether it is inside a string.
    int m_scanned = 0;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    bool m_notObjects = false; // the held-back bytes cannot start with a whole object
};
