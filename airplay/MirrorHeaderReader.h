#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Reading side of the 128-byte little-endian header in front of every payload of the
// mirror data connection.
constexpr size_t kMirrorHeaderBytes = 128;
constexpr uint16_t kMirrorPayloadCodecConfig = 256;
constexpr uint16_t kMirrorPayloadFrame = 257;

struct MirrorHeaderFields {
    int32_t payloadLength = 0; // the u32 on the wire, compared as a signed int
    uint16_t payloadType = 0;
    uint64_t timestamp = 0; // 32.32 fixed point seconds
};

// Empty when fewer than kMirrorHeaderBytes bytes are given.
std::optional<MirrorHeaderFields> readMirrorHeader(const uint8_t *bytes, size_t length);
