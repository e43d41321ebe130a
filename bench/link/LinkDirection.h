#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

// What one direction of the emulated link does to a packet.
struct LinkShape {
    double delayMs = 0;    // one way
    double jitterMs = 0;   // each packet's delay varies by up to this much either way
    double lossPercent = 0;
    double rateMbit = 0;   // 0: no cap
    double queueMs = 100;  // packets that would wait longer than this for the line are dropped
};

// One direction of the delay line: packets go onto a line of the given rate one after the
// other, then take the delay; the order of packets is kept, as on a real link, so jitter
// delays a packet and those behind it rather than overtaking.
class LinkDirection {
public:
    struct Counters {
        std::uint64_t packets = 0;
        std::uint64_t bytes = 0;
        std::uint64_t lost = 0;
        std::uint64_t queueDrops = 0;
    };

    LinkDirection(const LinkShape &shape, std::uint64_t seed);

    // False when the packet is dropped (loss or a full queue).
    bool admit(std::vector<std::uint8_t> &&packet, std::int64_t nowNs);
    // When the first waiting packet is due; INT64_MAX when none waits.
    std::int64_t nextReleaseNs() const;
    // Hands every packet due at nowNs to write, in order.
    template <typename Write> void releaseDue(std::int64_t nowNs, Write &&write)
    {
        while (!m_waiting.empty() && m_waiting.front().releaseNs <= nowNs) {
            write(m_waiting.front().bytes);
            m_waiting.pop_front();
        }
    }
    const Counters &counters() const { return m_counters; }

private:
    struct Waiting {
        std::vector<std::uint8_t> bytes;
        std::int64_t releaseNs;
    };

    LinkShape m_shape;
    std::mt19937_64 m_random;
    std::deque<Waiting> m_waiting;
    std::int64_t m_lineFreeNs = 0;
    std::int64_t m_lastReleaseNs = 0;
    Counters m_counters;
};
