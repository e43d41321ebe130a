// Input: a series of events, each one byte of kind and, for packets, one byte of length and
// the packet. The events are what the audio session does: a UDP data packet (queued by its
// sequence number, then delivered, waiting for missing ones, then resends asked for), a
// UDP resend reply on the control port, a packet of the TCP stream, or a FLUSH. Every
// delivered packet is read whole, as the audio callback would.
#include "RaopAudioBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

unsigned sTouched = 0;

void deliver(RaopAudioBuffer &buffer, bool waitForMissing)
{
    while (auto packet = buffer.dequeue(waitForMissing)) {
        for (int i = 0; i < packet->length; ++i)
            sTouched += packet->data[i];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RaopAudioBuffer buffer;
    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const uint8_t *packet = data + at + 2;
        at += 2 + length;
        switch (kind % 4) {
        case 0: // UDP data
            buffer.queue(packet, int(length), true);
            deliver(buffer, kind & 0x10);
            (void)buffer.missingPackets();
            break;
        case 1: // UDP control: a resent packet behind a 4-byte head
            if (length >= 12 && (packet[1] & 0x7f) == 0x56)
                buffer.queue(packet + 4, int(length) - 4, true);
            break;
        case 2: // TCP stream
            buffer.queue(packet, int(length), false);
            deliver(buffer, false);
            break;
        default: // FLUSH with or without "RTP-Info: seq=..."
            buffer.flush(length >= 2 ? (int(packet[0]) << 8 | packet[1]) + (kind & 0x80 ? 0x10000 : 0) : -1);
            break;
        }
    }
    return 0;
}
