/*
 * Rebuilds header-plus-payload records from a byte stream that arrives in chunks of any size.
 * feed() appends to one fixed buffer and calls deliverComplete() after each piece, which passes
 * finished payloads to the sink and moves the rest to the front, so held bytes start with a
 * header. They belong to a single peer, and a new peer or a bad length discards them.
 */
#include "AirPlayHandler.h"

#include "MirrorFrameSink.h"
#include "MirrorHeaderReader.h"
#include "AirplayLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

AirPlayHandler::AirPlayHandler(MirrorFrameSink *sink)
    : m_sink(sink)
    , m_buffer(kBufferBytes)
{
}

void AirPlayHandler::reset()
{
    m_held = 0;
    m_peer.clear();
}

AirPlayHandler::FeedResult AirPlayHandler::feed(const char *peer, const uint8_t *data, int length)
{
    if (!peer) {
        std::printf("AirPlay Handler or Request ip is NULL\n");
        return Refused;
    }
    // Half a record from the previous peer would otherwise be read as the start of the new peer's
    // first header.
    if (m_peer != peer) {
        m_held = 0;
        m_peer = peer;
        airplayLog(QsLogging::DebugLevel, QStringLiteral("AirPlay Handler reset"));
    }
    if (length <= 0 || !data) {
        std::printf(" data_length + bytes_length > DATA_MEMORY_LEN  %d,data_length %d\n", length, m_held);
        return Refused;
    }
    // A payload that passed the length check always fits, so the chunk is taken in pieces
    // as room is made instead of being refused whole near the end of the buffer.
    while (length > 0) {
        // The room is never 0 here: a full buffer holds 128 + 2097024 bytes, the largest record
        // accepted, so the pass before has delivered or refused it.
        const int take = std::min(length, kBufferBytes - m_held);
        std::memcpy(m_buffer.data() + m_held, data, size_t(take));
        m_held += take;
        data += take;
        length -= take;
        if (!deliverComplete()) {
            reset();
            return BadLength;
        }
    }
    return Fed;
}

bool AirPlayHandler::deliverComplete()
{
    constexpr int kHeader = int(kMirrorHeaderBytes);
    while (m_held >= kHeader) {
        const MirrorHeaderFields header = *readMirrorHeader(m_buffer.data(), size_t(m_held));
        const int payloadLength = header.payloadLength;
        if (payloadLength < 0 || payloadLength > kMaxPayloadBytes) {
            airplayLog(QsLogging::WarnLevel,
                       QStringLiteral("AirPlay Handler: payload length %1 refused, closing the stream").arg(payloadLength));
            return false;
        }
        // A header that announces no payload is dropped once bytes follow it; alone it stays held
        // until the next chunk.
        if (m_held > kHeader && payloadLength == 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + kHeader, size_t(m_held - kHeader));
            m_held -= kHeader;
            continue;
        }
        if (payloadLength == 0 || m_held < kHeader + payloadLength)
            return true;

        // Points into the buffer that is shifted below, so the sink must have used or copied the
        // bytes when its call returns.
        const uint8_t *payload = m_buffer.data() + kHeader;
        if (header.payloadType == kMirrorPayloadCodecConfig) {
            m_sink->putCodecData(payload, payloadLength);
            airplayLog(QsLogging::DebugLevel, QStringLiteral("Recv Video sps pps data: %1").arg(payloadLength));
        } else if (header.payloadType == kMirrorPayloadFrame) {
            m_sink->putVideoData(payload, payloadLength);
        }
        // A payload of another type reaches no sink method but is still removed, which keeps the
        // next header at offset 0.
        const int used = kHeader + payloadLength;
        m_held -= used;
        if (m_held > 0)
            std::memmove(m_buffer.data(), m_buffer.data() + used, size_t(m_held));
    }
    return true;
}
