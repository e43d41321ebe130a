// The answer to the server information query, and the feature flags read from it.
#include "ServerInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), int(size));
    ServerInfo info;
    if (ServerInfo::parse(answer, &info))
        (void)FeatureFlags::fromText(info.feature);
    return 0;
}
