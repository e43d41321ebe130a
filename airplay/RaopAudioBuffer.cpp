/*
 * Keeps a sliding window of sequence numbers from m_first to m_last, each mapped to the slot given
 * by its number modulo 32. queue() records arrivals and extends the window, dequeue() hands out
 * m_first and moves it on, and missingPackets() reports the gap at its front. A window whose
 * m_last lies just before m_first holds nothing, even while m_empty is false.
 */
#include "RaopAudioBuffer.h"

#include <cstring>

namespace {
// 16-bit serial number arithmetic: negative when a is before b.
int seqnumCompare(uint16_t a, uint16_t b)
{
    // The difference survives the wrap: 2 against 65535 gives 3, so 2 counts as later.
    return int16_t(uint16_t(a - b));
}

uint32_t bigEndian32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
} // namespace

RaopAudioBuffer::RaopAudioBuffer()
    : m_storage(size_t(kEntries) * kEntryBytes)
{
}

bool RaopAudioBuffer::queue(const uint8_t *data, int length, bool useSeqnum)
{
    if (length < 12 || length > kMaxPacketBytes)
        return false;
    const uint16_t seqnum = useSeqnum ? uint16_t((data[2] << 8) | data[3]) : m_first;
    if (!m_empty && seqnumCompare(seqnum, m_first) < 0)
        return false;
    // A number 32 or more ahead would share a slot with one still in the window, so everything
    // held is dropped and the window restarts at the new number.
    if (!m_empty && seqnumCompare(seqnum, m_first) >= kEntries)
        flush(seqnum);

    Entry &entry = m_entries[seqnum % kEntries];
    if (entry.filled && entry.seqnum == seqnum)
        return false;
    entry.flags = data[0];
    entry.type = data[1];
    entry.seqnum = seqnum;
    entry.timestamp = bigEndian32(data + 4);
    entry.ssrc = bigEndian32(data + 8);
    entry.filled = true;
    // Where a decoder for the announced codec would write its output; none is built in.
    entry.decodedLength = 0;

    if (m_empty) {
        m_first = m_last = seqnum;
        m_empty = false;
    } else if (seqnumCompare(seqnum, m_last) > 0) {
        m_last = seqnum;
    }
    return true;
}

std::optional<RaopAudioBuffer::Packet> RaopAudioBuffer::dequeue(bool waitForMissing)
{
    if (m_empty || seqnumCompare(m_last, m_first) < 0)
        return std::nullopt;
    const int span = seqnumCompare(m_last, m_first) + 1;
    const int index = m_first % kEntries;
    Entry &entry = m_entries[index];
    // A gap is waited for only while the window has room; once it spans 32 numbers, the missing
    // packet is given up and replaced by silence.
    if (!entry.filled && waitForMissing && span < kEntries)
        return std::nullopt;

    Packet packet;
    packet.seqnum = m_first;
    packet.data = m_storage.data() + size_t(index) * kEntryBytes;
    ++m_first;
    if (entry.filled && entry.seqnum == packet.seqnum) {
        // queue() leaves this at 0, so a packet that arrived comes out with length 0, while a
        // missing one yields 2048 zero bytes.
        packet.length = entry.decodedLength;
        entry.filled = false;
        entry.decodedLength = 0;
    } else {
        packet.missing = true;
        std::memset(m_storage.data() + size_t(index) * kEntryBytes, 0, kEntryBytes);
        packet.length = kEntryBytes;
    }
    return packet;
}

void RaopAudioBuffer::flush(int next)
{
    for (Entry &entry : m_entries) {
        entry.filled = false;
        entry.decodedLength = 0;
    }
    if (next < 0 || next > 0xffff) {
        m_empty = true;
        return;
    }
    m_first = uint16_t(next);
    // flush(100) sets first to 100 and last to 99, a span of 0, so dequeue() returns nothing until
    // a packet is queued.
    m_last = uint16_t(next - 1);
}

std::optional<RaopAudioBuffer::ResendRequest> RaopAudioBuffer::missingPackets() const
{
    if (m_empty || seqnumCompare(m_first, m_last) >= 0)
        return std::nullopt;
    uint16_t seqnum = m_first;
    // Walks to the first packet that did arrive: with 10 to 12 missing and 13 present, the request
    // is first 10, count 3.
    while (seqnumCompare(seqnum, m_last) < 0) {
        const Entry &entry = m_entries[seqnum % kEntries];
        if (entry.filled && entry.seqnum == seqnum)
            break;
        ++seqnum;
    }
    if (seqnum == m_first)
        return std::nullopt;
    return ResendRequest { m_first, uint16_t(seqnum - m_first) };
}
