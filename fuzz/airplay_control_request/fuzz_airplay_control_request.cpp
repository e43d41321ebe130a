// Bytes of one control connection, cut into reads the way the connection server reads
// them; every complete request is handled as the server would.
#include "RaopRequest.h"
#include "RaopResponse.h"
#include "RaopServer.h"
#include "ReceiverKey.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
// A null stream is enough here, because the process and destroy stubs below ignore their
// arguments.
void *audioInit(void *, int, int, int)
{
    return nullptr;
}
void audioProcess(void *, void *, const void *, int) { }
void audioDestroy(void *, void *) { }
void stopNotify(void *, const char *) { }

// The server is built on the first call and kept for the whole process, so state it holds carries
// over from one input to the next; the connection and the requests are new for each input.
RaopServer &server()
{
    static std::unique_ptr<RaopServer> instance = [] {
        RaopCallbacks callbacks;
        callbacks.audio_init = audioInit;
        callbacks.audio_process = audioProcess;
        callbacks.audio_destroy = audioDestroy;
        callbacks.stop_notify = stopNotify;
        const QByteArray pem = defaultReceiverKeyPem().toLatin1();
        auto created = RaopServer::create(48, callbacks, pem.constData(), nullptr);
        created->logger().setLevel(0);
        return created;
    }();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::unique_ptr<HttpdConnectionState> connection
        = server().connectionCreated({ 127, 0, 0, 1 }, { 127, 0, 0, 2 });
    // Lives across reads, so a request cut between two chunks is continued in the same object.
    std::unique_ptr<RaopRequest> request;
    // The first byte picks the read size, as the network would.
    const size_t readSize = size > 0 ? size_t(data[0]) % 64 + 1 : 1;
    // Byte 0 is spent on the read size, so the stream starts at 1. A first byte of 70 gives reads
    // of 70 % 64 + 1 = 7 bytes.
    for (size_t pos = 1; pos < size;) {
        const size_t chunk = std::min(readSize, size - pos);
        const char *bytes = reinterpret_cast<const char *>(data + pos);
        size_t remaining = chunk;
        while (remaining > 0) {
            if (!request)
                request = std::make_unique<RaopRequest>();
            const size_t rest = request->addData(bytes, remaining);
            if (request->hasError())
                return 0;
            if (request->isComplete()) {
                std::unique_ptr<RaopResponse> reply = server().handleRequest(*connection, *request);
                request.reset();
                if (reply && reply->disconnect())
                    return 0;
            }
            // Bytes left over belong to the next request: with 50 remaining and a rest of 20, the
            // pointer moves on by 30 and the loop runs again with 20.
            bytes += remaining - rest;
            remaining = rest;
        }
        pos += chunk;
    }
    return 0;
}
