#pragma once

#include <cstdint>

// Where the mirror stream reader delivers payloads; may block (back-pressure).
class MirrorFrameSink {
public:
    virtual ~MirrorFrameSink() = default;
    virtual void putCodecData(const uint8_t *data, int length) = 0;
    virtual void putVideoData(const uint8_t *data, int length) = 0;
};
