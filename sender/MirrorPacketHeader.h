#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The 128-byte little-endian header in front of every payload of the video data
// connection; the bytes not named here are zero.
struct MirrorPacketHeader {
    static constexpr int kBytes = 128;
    static constexpr uint16_t kCodecConfig = 256; // SPS and PPS
    static constexpr uint16_t kFrame = 257; // one access unit

    uint32_t payloadLength = 0;
    uint16_t payloadType = 0;
    uint64_t timestamp = 0; // 32.32 fixed point: whole seconds, fraction in units of 2^-32

    QByteArray toBytes() const;
    // Empty when fewer than kBytes bytes are given.
    static std::optional<MirrorPacketHeader> fromBytes(const QByteArray &bytes);
};

// Time stamp for a millisecond tick count: seconds, and the millisecond rest as a fraction.
uint64_t mirrorTimestamp(uint32_t tickMs);

// Index of the first 00 00 00 01 that starts before length - 4, or -1.
int findStartCode(const unsigned char *data, int length);
