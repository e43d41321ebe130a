/*
 * Hands each input to the answer parser as one datagram from a fixed sender address, with a new
 * record every time.
 */
#include "DiscoveryCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), int(size));
    receiver_device record;
    DiscoveryCodec::parseAnswer(datagram, QStringLiteral("10.0.0.1"), &record);
    return 0;
}
