#include "WakeableWait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace corvane::platform {

WakeableWait::WakeableWait()
    : m_event(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

namespace {
// Without an event descriptor (none left to the process) a wake cannot reach the wait: it
// then looks again at least this often, as a worker polling on its own would.
constexpr int kUnwakeableSliceMs = 100;
} // namespace

WakeableWait::Outcome WakeableWait::wait(int fd, int timeoutMs)
{
    const int slice = timeoutMs < 0 || timeoutMs > kUnwakeableSliceMs ? kUnwakeableSliceMs : timeoutMs;
    if (!m_event.isValid())
        timeoutMs = slice;
    pollfd fds[2] = { { m_event.get(), POLLIN, 0 }, { fd, POLLIN, 0 } };
    const nfds_t count = fd >= 0 ? 2 : 1;
    int ready = 0;
    do {
        ready = poll(fds, count, timeoutMs < 0 ? -1 : timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        // Out of kernel memory, say: wait as a plain sleep so that no caller spins.
        usleep(useconds_t(slice) * 1000);
        return Outcome::TimedOut;
    }
    if (fds[0].revents & POLLIN) {
        std::uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t taken = read(m_event.get(), &wakes, sizeof wakes);
    }
    if (count == 2 && fds[1].revents != 0)
        return Outcome::Readable;
    return (fds[0].revents & POLLIN) ? Outcome::Woken : Outcome::TimedOut;
}

void WakeableWait::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_event.get(), &one, sizeof one);
}

} // namespace corvane::platform
