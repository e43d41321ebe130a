#pragma once

#include "LineAssembler.h"

#include <QByteArray>
#include <QList>

// The lines of one connection, however its bytes are cut into reads. A line waits for its line
// feed, unless the bytes after the last line feed already form a whole JSON document (clients
// may send a single object without a line break); a line over the cap is dropped with an error
// line in the log. The bytes of a read after a zero byte are ignored.
class ApiLineBuffer {
public:
    static constexpr int kMaxLineBytes = 64 * 1024;

    QList<QByteArray> append(const QByteArray &chunk);
    // What is left when the connection ends.
    QByteArray takeRest();

private:
    LineAssembler m_lines { kMaxLineBytes };
};
