#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The jitter buffer of the mirror audio session: 32 RTP packets ordered by sequence
// number. The audio is received but never decoded, so an entry keeps only its header.
class RaopAudioBuffer {
public:
    static constexpr int kEntries = 32;
    static constexpr int kEntryBytes = 2048;
    static constexpr int kMaxPacketBytes = 32768;

    struct Packet {
        uint16_t seqnum = 0;
        bool missing = false; // nothing arrived: the data is silence
        const uint8_t *data = nullptr;
        int length = 0;
    };
    struct ResendRequest {
        uint16_t first = 0;
        uint16_t count = 0;
    };

    RaopAudioBuffer();

    // true when stored; useSeqnum false takes the window's first number.
    bool queue(const uint8_t *data, int length, bool useSeqnum);
    std::optional<Packet> dequeue(bool waitForMissing);
    // next above 65535 (or -1) empties the buffer; else the window restarts at next.
    void flush(int next);
    std::optional<ResendRequest> missingPackets() const;

    bool isEmpty() const { return m_empty; }

private:
    struct Entry {
        bool filled = false;
        uint8_t flags = 0;
        uint8_t type = 0;
        uint16_t seqnum = 0;
        uint32_t timestamp = 0;
        uint32_t ssrc = 0;
        int decodedLength = 0;
    };

    bool m_empty = true;
    uint16_t m_first = 0;
    uint16_t m_last = 0;
    Entry m_entries[kEntries];
    std::vector<uint8_t> m_storage;
};
