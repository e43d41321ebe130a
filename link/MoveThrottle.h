#pragma once

#include <QtGlobal>

// Thins touch moves to one per 16 ms. The reference starts at the first move seen, so that
// first move is never admitted.
class MoveThrottle {
public:
    bool admit(quint32 nowMs);

    // The one throttle shared by every command-channel worker of the process.
    static MoveThrottle &processWide();
    static quint32 clockMs();

private:
    bool m_started = false;
    quint32 m_referenceMs = 0;
};
