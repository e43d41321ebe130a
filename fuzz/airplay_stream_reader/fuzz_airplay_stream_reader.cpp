// The box's data stream as the data server reads it. Payloads must lie inside what was
// fed; the sink touches every byte so the sanitizer sees a read past the end.
#include "AirPlayHandler.h"
#include "MirrorFrameSink.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
struct TouchingSink : MirrorFrameSink {
    unsigned sum = 0;
    void putCodecData(const uint8_t *data, int length) override { touch(data, length); }
    void putVideoData(const uint8_t *data, int length) override { touch(data, length); }
    void touch(const uint8_t *data, int length)
    {
        for (int i = 0; i < length; ++i)
            sum += data[i];
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TouchingSink sink;
    static AirPlayHandler handler(&sink);
    handler.reset();
    const size_t readSize = size > 0 ? size_t(data[0]) * 4 + 1 : 1;
    for (size_t pos = 1; pos < size;) {
        const size_t chunk = std::min({ readSize, size - pos, size_t(1024) });
        // A second peer now and then, as a replaced connection would be.
        const char *peer = (pos / 4096) % 2 ? "127.0.0.3" : "127.0.0.2";
        if (handler.feed(peer, data + pos, int(chunk)) == AirPlayHandler::BadLength)
            handler.reset();
        pos += chunk;
    }
    return 0;
}
