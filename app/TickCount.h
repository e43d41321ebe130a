#pragma once

#include <QDeadlineTimer>

#include <cstdint>

// Milliseconds of a monotonic clock, wrapping like a 32-bit tick count: compare two values
// only by their unsigned difference.
inline uint32_t tickCountMs()
{
    return uint32_t(QDeadlineTimer::current(Qt::PreciseTimer).deadline());
}
