#include "KeepAliveCodec.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

// Reads replies one exchange after another until the bytes are used up, as the keep-alive
// does with what its socket holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    for (int exchange = 0; exchange < 64 && device.bytesAvailable() > 0; ++exchange) {
        const qint64 before = device.bytesAvailable();
        KeepAliveCodec::commandOfBody(KeepAliveCodec::readReplyBody(&device));
        if (device.bytesAvailable() == before)
            break;
    }
    return 0;
}
