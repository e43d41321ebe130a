/*
 * Admits a move only when more than 15 ms lie between it and the last admitted one.
 */
#include "MoveThrottle.h"

#include <QElapsedTimer>

bool MoveThrottle::admit(quint32 nowMs)
{
    if (!m_started) {
        m_started = true;
        m_referenceMs = nowMs;
    }
    // Unsigned wrap keeps the gap right: 5 - 4294967290 gives 11.
    if (quint32(nowMs - m_referenceMs) <= 15)
        return false;
    m_referenceMs = nowMs;
    return true;
}

MoveThrottle &MoveThrottle::processWide()
{
    static MoveThrottle throttle;
    return throttle;
}

quint32 MoveThrottle::clockMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return quint32(clock.elapsed());
}
