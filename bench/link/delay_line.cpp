// The emulated link of the benchmarks: a user-space delay line between two network
// namespaces (this kernel has no traffic-control emulator). It makes a TUN device in the
// namespace it starts in ("near"), then a namespace of its own with a second TUN device
// ("far", /proc/<pid>/ns/net), and carries every IP packet from one device to the other
// after the link's rate cap, delay, jitter and loss, in both directions alike.
//   delay_line [--delay-ms D] [--jitter-ms J] [--loss-percent P] [--rate-mbit R]
//              [--queue-ms Q] [--near NAME] [--far NAME] [--seed S]
// D is one way (a round trip takes 2 D). Prints "ready" once both devices exist; the
// caller gives them addresses and brings them up. On SIGTERM or SIGINT it prints, per
// direction, "far->near" / "near->far" with packets, bytes, lost and queue drops, and ends.
#include "LinkDirection.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void requestStop(int)
{
    g_stop = 1;
}

std::int64_t nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int openTun(const std::string &name)
{
    const int fd = open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::perror("delay_line: /dev/net/tun");
        return -1;
    }
    ifreq request {};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (ioctl(fd, TUNSETIFF, &request) < 0) {
        std::perror(("delay_line: TUN device " + name).c_str());
        close(fd);
        return -1;
    }
    return fd;
}

// Reads every packet waiting on from and lets the direction take it.
void takePackets(int from, LinkDirection &direction, std::vector<std::uint8_t> &buffer)
{
    for (;;) {
        const ssize_t length = read(from, buffer.data(), buffer.size());
        if (length <= 0)
            return;
        direction.admit(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + length), nowNs());
    }
}

void printCounters(const char *name, const LinkDirection &direction)
{
    const LinkDirection::Counters &c = direction.counters();
    std::printf("%s packets %llu bytes %llu lost %llu queue-drops %llu\n", name,
                static_cast<unsigned long long>(c.packets), static_cast<unsigned long long>(c.bytes),
                static_cast<unsigned long long>(c.lost), static_cast<unsigned long long>(c.queueDrops));
}

bool parseArguments(int argc, char **argv, LinkShape &shape, std::string &near, std::string &far,
                    std::uint64_t &seed)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char *value = argv[i + 1];
        if (option == "--delay-ms")
            shape.delayMs = std::atof(value);
        else if (option == "--jitter-ms")
            shape.jitterMs = std::atof(value);
        else if (option == "--loss-percent")
            shape.lossPercent = std::atof(value);
        else if (option == "--rate-mbit")
            shape.rateMbit = std::atof(value);
        else if (option == "--queue-ms")
            shape.queueMs = std::atof(value);
        else if (option == "--near")
            near = value;
        else if (option == "--far")
            far = value;
        else if (option == "--seed")
            seed = std::strtoull(value, nullptr, 10);
        else
            return false;
    }
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char **argv)
{
    LinkShape shape;
    std::string nearName = "linknear";
    std::string farName = "linkfar";
    std::uint64_t seed = 1;
    if (!parseArguments(argc, argv, shape, nearName, farName, seed)) {
        std::fprintf(stderr, "usage: delay_line [--delay-ms D] [--jitter-ms J] [--loss-percent P] "
                             "[--rate-mbit R] [--queue-ms Q] [--near NAME] [--far NAME] [--seed S]\n");
        return 2;
    }
    const int nearFd = openTun(nearName);
    if (nearFd < 0)
        return 1;
    if (unshare(CLONE_NEWNET) != 0) {
        std::perror("delay_line: new network namespace");
        return 1;
    }
    const int farFd = openTun(farName);
    if (farFd < 0)
        return 1;
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    // Sleeps end when asked, not up to 50 us later: that is a good part of a short round trip.
    prctl(PR_SET_TIMERSLACK, 1UL);
    // A wire is not late because the machine is busy: where allowed, the line runs ahead of
    // the programs it carries for.
    const sched_param priority { 10 };
    if (sched_setscheduler(0, SCHED_FIFO, &priority) != 0)
        std::fprintf(stderr, "delay_line: no real-time priority; a busy machine adds to the delay\n");

    LinkDirection toNear(shape, seed);
    LinkDirection toFar(shape, seed + 1);
    std::vector<std::uint8_t> buffer(65536);
    std::printf("ready\n");
    std::fflush(stdout);

    while (!g_stop) {
        const std::int64_t due = std::min(toNear.nextReleaseNs(), toFar.nextReleaseNs());
        const std::int64_t waitNs = std::max<std::int64_t>(0, std::min<std::int64_t>(due - nowNs(), 100000000));
        timespec timeout { time_t(waitNs / 1000000000), long(waitNs % 1000000000) };
        pollfd fds[2] = { { farFd, POLLIN, 0 }, { nearFd, POLLIN, 0 } };
        if (ppoll(fds, 2, &timeout, nullptr) < 0 && errno != EINTR) {
            std::perror("delay_line: poll");
            return 1;
        }
        if (fds[0].revents & POLLIN)
            takePackets(farFd, toNear, buffer);
        if (fds[1].revents & POLLIN)
            takePackets(nearFd, toFar, buffer);
        const std::int64_t now = nowNs();
        toNear.releaseDue(now, [nearFd](const std::vector<std::uint8_t> &packet) {
            [[maybe_unused]] const ssize_t written = write(nearFd, packet.data(), packet.size());
        });
        toFar.releaseDue(now, [farFd](const std::vector<std::uint8_t> &packet) {
            [[maybe_unused]] const ssize_t written = write(farFd, packet.data(), packet.size());
        });
    }
    printCounters("far->near", toNear);
    printCounters("near->far", toFar);
    return 0;
}
