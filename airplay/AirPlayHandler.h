#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MirrorFrameSink;

// Cuts the mirror data stream into payloads behind their headers and hands codec
// configurations and frames to the sink. Pure over bytes: the server feeds what it reads.
class AirPlayHandler {
public:
    static constexpr int kBufferBytes = 2097152;
    static constexpr int kMaxPayloadBytes = kBufferBytes - 128;

    enum FeedResult {
        Fed,
        Refused, // nothing stored (no peer, empty chunk)
        BadLength, // a header announced an impossible payload: the stream is lost, close it
    };

    explicit AirPlayHandler(MirrorFrameSink *sink);

    FeedResult feed(const char *peer, const uint8_t *data, int length);
    void reset();

    int heldBytes() const { return m_held; }

private:
    // Delivers every complete payload held; false on a bad length.
    bool deliverComplete();

    MirrorFrameSink *m_sink;
    std::vector<uint8_t> m_buffer;
    int m_held = 0;
    std::string m_peer;
};
