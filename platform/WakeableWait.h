#pragma once

#include "UniqueFd.h"

namespace corvane::platform {

// A worker thread's wait that other threads can cut short. The thread waits for a
// descriptor to become readable (or none), for at most a given time, or until wake() is
// called from any thread; a wake() that comes before the wait ends the next wait at once,
// so none is lost. A worker at rest thus sleeps until there is something to do instead of
// waking at short intervals to look.
class WakeableWait {
public:
    enum class Outcome { Readable, Woken, TimedOut };

    WakeableWait();
    WakeableWait(const WakeableWait &) = delete;
    WakeableWait &operator=(const WakeableWait &) = delete;

    // Waits until fd (when not negative) is readable, has closed or failed, until wake(),
    // or for at most timeoutMs (negative: without a limit). Readable wins over Woken when
    // both hold; either way the wake is used up.
    Outcome wait(int fd, int timeoutMs);
    // Ends the current or the next wait. Safe from any thread and from signal handlers.
    void wake();

private:
    UniqueFd m_event;
};

} // namespace corvane::platform
