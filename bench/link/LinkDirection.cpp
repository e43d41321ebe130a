/*
 * Each packet's release time is fixed once, on admission, from the link's shape and two running
 * marks: when the line falls free and the latest release.
 */
#include "LinkDirection.h"

#include <algorithm>
#include <limits>

LinkDirection::LinkDirection(const LinkShape &shape, std::uint64_t seed)
    : m_shape(shape)
    , m_random(seed)
{
}

bool LinkDirection::admit(std::vector<std::uint8_t> &&packet, std::int64_t nowNs)
{
    // A packet lost here takes up no line time.
    if (m_shape.lossPercent > 0
        && std::uniform_real_distribution<double>(0, 100)(m_random) < m_shape.lossPercent) {
        ++m_counters.lost;
        return false;
    }
    std::int64_t sentNs = nowNs;
    if (m_shape.rateMbit > 0) {
        const std::int64_t startNs = std::max(nowNs, m_lineFreeNs);
        // The wait is the backlog already booked on the line, not a packet count.
        if (double(startNs - nowNs) > m_shape.queueMs * 1e6) {
            ++m_counters.queueDrops;
            return false;
        }
        // Bits times 1e3 over Mbit/s gives nanoseconds: 1500 bytes at 10 Mbit/s take 1,200,000.
        const double serialiseNs = double(packet.size()) * 8 * 1e3 / m_shape.rateMbit;
        m_lineFreeNs = startNs + std::int64_t(serialiseNs);
        sentNs = m_lineFreeNs;
    }
    double delayMs = m_shape.delayMs;
    if (m_shape.jitterMs > 0)
        delayMs += std::uniform_real_distribution<double>(-m_shape.jitterMs, m_shape.jitterMs)(m_random);
    // Release times must not decrease, because releaseDue stops at the first packet not yet due.
    const std::int64_t releaseNs = std::max(sentNs + std::int64_t(std::max(0.0, delayMs) * 1e6), m_lastReleaseNs);
    m_lastReleaseNs = releaseNs;
    ++m_counters.packets;
    m_counters.bytes += packet.size();
    m_waiting.push_back({ std::move(packet), releaseNs });
    return true;
}

std::int64_t LinkDirection::nextReleaseNs() const
{
    return m_waiting.empty() ? std::numeric_limits<std::int64_t>::max() : m_waiting.front().releaseNs;
}
