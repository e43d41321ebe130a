/*
 * Decodes the fixed fields at the front of a mirror header byte by byte, so the result depends on
 * neither the host's byte order nor alignment.
 */
#include "MirrorHeaderReader.h"

namespace {
uint64_t readLittleEndian(const uint8_t *bytes, int count)
{
    uint64_t value = 0;
    // Starts at the last byte, the most significant one: 00 01 gives 1, then 256.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

std::optional<MirrorHeaderFields> readMirrorHeader(const uint8_t *bytes, size_t length)
{
    if (!bytes || length < kMirrorHeaderBytes)
        return std::nullopt;
    MirrorHeaderFields fields;
    // A wire value above 0x7fffffff turns negative here, which lets a caller reject it with a sign
    // check.
    fields.payloadLength = static_cast<int32_t>(static_cast<uint32_t>(readLittleEndian(bytes, 4)));
    fields.payloadType = static_cast<uint16_t>(readLittleEndian(bytes + 4, 2));
    fields.timestamp = readLittleEndian(bytes + 8, 8);
    return fields;
}
