#include "RaopServer.h"

#include "RaopAudioSession.h"
#include "RaopDigestAuth.h"
#include "RaopPlist.h"
#include "RaopRequest.h"
#include "RaopResponse.h"
#include "RaopSdp.h"
#include "netutils.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint64_t kScreenStream = 110;
constexpr uint64_t kAudioStream = 96;
constexpr uint64_t kMirrorEndedStream = 119;
constexpr uint64_t kMirrorDataPort = 51030;

unsigned int tickMs()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string addressText(const std::vector<uint8_t> &address)
{
    char text[64] = {};
    if (address.size() == 4) {
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
    } else if (address.size() == 16) {
        const uint8_t *a = address.data();
        std::snprintf(text, sizeof text, "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x",
                      a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14],
                      a[15]);
    }
    return text;
}

bool startsWith(const std::string &text, const char *prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}
} // namespace

RaopConnection::~RaopConnection() = default;

std::unique_ptr<RaopServer> RaopServer::create(int maxConnections, const RaopCallbacks &callbacks, const char *pemKey,
                                               void *receiverContext)
{
    if (!callbacks.audio_init || !callbacks.audio_process || !callbacks.audio_destroy)
        return nullptr;
    RaopRsaKeyPtr key = raopRsaKeyFromPem(pemKey);
    if (!key)
        return nullptr;
    return std::unique_ptr<RaopServer>(new RaopServer(maxConnections, callbacks, std::move(key), receiverContext));
}

RaopServer::RaopServer(int maxConnections, const RaopCallbacks &callbacks, RaopRsaKeyPtr key, void *receiverContext)
    : m_callbacks(callbacks)
    , m_key(std::move(key))
    , m_receiverContext(receiverContext)
    , m_httpd(&m_logger, this, maxConnections)
{
}

RaopServer::~RaopServer()
{
    stop();
}

int RaopServer::start(unsigned short *port, const uint8_t *hardwareAddress, int hardwareAddressLength,
                      const char *password)
{
    if (hardwareAddressLength < 0 || hardwareAddressLength > kMaxHardwareAddressBytes)
        return -1;
    if (password && std::strlen(password) > kMaxPasswordLength)
        return -1;
    m_hardwareAddress.assign(hardwareAddress, hardwareAddress + hardwareAddressLength);
    m_password = password ? password : "";
    return m_httpd.start(port);
}

void RaopServer::stop()
{
    m_httpd.stop();
}

std::unique_ptr<HttpdConnectionState> RaopServer::connectionCreated(const std::vector<uint8_t> &localAddress,
                                                                    const std::vector<uint8_t> &peerAddress)
{
    auto connection = std::make_unique<RaopConnection>();
    connection->localAddress = localAddress;
    connection->peerAddress = peerAddress;
    m_logger.log(RaopLogger::Info, "Local: %s", addressText(localAddress).c_str());
    m_logger.log(RaopLogger::Info, "Remote: %s", addressText(peerAddress).c_str());
    connection->nonce = raopDigestNonce(tickMs());
    return connection;
}

std::unique_ptr<RaopResponse> RaopServer::handleRequest(HttpdConnectionState &state, const RaopRequest &request)
{
    auto &connection = static_cast<RaopConnection &>(state);
    const char *cseq = request.header("CSeq");
    if (request.method().empty() || !cseq)
        return nullptr;
    const std::string &method = request.method();
    const std::string peer = netutilsIpv4Text(connection.peerAddress);
    m_logger.log(RaopLogger::Info, "(%s)Heartbeat %s-%s", cseq, request.url().c_str(), peer.c_str());

    bool authorized = true;
    if (method == "OPTIONS") {
        if (m_callbacks.heartbeat)
            m_callbacks.heartbeat(peer.c_str());
    } else if (!m_password.empty()) {
        const char *authorization = request.header("Authorization");
        if (authorization) {
            m_logger.log(RaopLogger::Debug, "Our nonce: %s", connection.nonce.c_str());
            m_logger.log(RaopLogger::Debug, "Authorization: %s", authorization);
        }
        authorized = raopDigestIsValid(authorization, method, request.url(), m_password, connection.nonce);
        m_logger.log(RaopLogger::Debug, authorized ? "Authentication successful!"
                                                   : "Authentication unsuccessful, sending Unauthorized");
    }

    auto reply = authorized ? std::make_unique<RaopResponse>("RTSP/1.0", 200, "OK")
                            : std::make_unique<RaopResponse>("RTSP/1.0", 401, "Unauthorized");
    if (!authorized) {
        const std::string challenge = "Digest realm=\"airplay\", nonce=\"" + connection.nonce + "\"";
        reply->addHeader("WWW-Authenticate", challenge.c_str());
    }
    reply->addHeader("CSeq", cseq);
    reply->addHeader("Apple-Jack-Status", "connected; type=analog");

    std::string body;
    if (authorized) {
        if (const char *challenge = request.header("Apple-Challenge"))
            addAppleResponse(connection, challenge, *reply);
        else
            handleMethod(connection, request, peer, *reply, body);
    }
    reply->finish(body.data(), body.size());
    m_logger.log(RaopLogger::Debug, "Handled request %s with URL %s", method.c_str(), request.url().c_str());
    return reply;
}

void RaopServer::addAppleResponse(RaopConnection &connection, const char *challenge, RaopResponse &reply)
{
    char signature[512] = {};
    if (raopRsaKeySign(m_key.get(), signature, sizeof signature, challenge, connection.localAddress.data(),
                       int(connection.localAddress.size()), m_hardwareAddress.data(), int(m_hardwareAddress.size()))
        != 0)
        signature[0] = '\0';
    reply.addHeader("Apple-Response", signature);
    m_logger.log(RaopLogger::Debug, "Got challenge: %s", challenge);
    m_logger.log(RaopLogger::Debug, "Got response: %s", signature);
}

void RaopServer::handleMethod(RaopConnection &connection, const RaopRequest &request, const std::string &peer,
                              RaopResponse &reply, std::string &body)
{
    const std::string &method = request.method();
    if (method == "POST") {
        if (request.url() == "/auth-setup")
            body = request.body();
    } else if (method == "OPTIONS") {
        reply.addHeader("Public",
                        "ANNOUNCE, SETUP, RECORD, PAUSE, FLUSH, TEARDOWN, OPTIONS, GET_PARAMETER, SET_PARAMETER");
    } else if (method == "ANNOUNCE") {
        handleAnnounce(connection, request, reply);
    } else if (method == "SETUP") {
        handleSetup(connection, request, peer, reply, body);
    } else if (method == "SET_PARAMETER") {
        handleSetParameter(connection, request);
    } else if (method == "FLUSH") {
        handleFlush(connection, request);
    } else if (method == "TEARDOWN") {
        handleTeardown(request, peer, reply);
    } else if (method == "RECORD") {
        reply.addHeader("Audio-Latency", "3750");
    } else if (method == "GET_PARAMETER") {
        reply.addHeader("Content-Type", "text/parameters");
        body = "Volume 1.000000";
    }
}

void RaopServer::handleAnnounce(RaopConnection &connection, const RaopRequest &request, RaopResponse &)
{
    const std::string &content = request.body();
    if (content.empty())
        return;
    const RaopSdp sdp = RaopSdp::parse(content.data(), content.size());
    const std::pair<const char *, const std::optional<std::string> *> values[] = {
        { "connection: %s", &sdp.connection() }, { "rtpmap: %s", &sdp.rtpmap() },
        { "fmtp: %s", &sdp.fmtp() },             { "rsaaeskey: %s", &sdp.rsaaeskey() },
        { "aesiv: %s", &sdp.aesiv() },           { "fpaeskey: %s", &sdp.fpaeskey() },
    };
    for (const auto &value : values) {
        if (value.second->has_value())
            m_logger.log(RaopLogger::Debug, value.first, value.second->value().c_str());
    }
    if (sdp.fmtp()) {
        if (sdp.fmtp()->find("AAC-eld") != std::string::npos)
            connection.codecKind = 3;
        else if (sdp.fmtp()->find("AAC") != std::string::npos)
            connection.codecKind = 2;
    }
    const bool onlyFairPlayKey = sdp.fpaeskey() && !sdp.rsaaeskey() && !sdp.aesiv();
    if (!onlyFairPlayKey) {
        uint8_t aesKey[16];
        uint8_t aesIv[16];
        const int keyLength = sdp.rsaaeskey()
            ? raopRsaKeyDecrypt(m_key.get(), aesKey, sizeof aesKey, sdp.rsaaeskey()->c_str())
            : -1;
        const int ivLength = sdp.aesiv() ? raopRsaKeyDecodeBase64(m_key.get(), aesIv, sizeof aesIv, sdp.aesiv()->c_str())
                                         : -1;
        m_logger.log(RaopLogger::Debug, "aeskeylen: %d", keyLength);
        m_logger.log(RaopLogger::Debug, "aesivlen: %d", ivLength);
    }
    connection.audio = std::make_unique<RaopAudioSession>(&m_logger, m_callbacks);
}

void RaopServer::handleSetup(RaopConnection &connection, const RaopRequest &request, const std::string &peer,
                             RaopResponse &reply, std::string &body)
{
    if (request.body().empty())
        return;
    const RaopStreamDescription stream = raopReadStream(request.body());
    if (stream.type == kScreenStream) {
        if (m_callbacks.video_setup)
            m_callbacks.video_setup(peer.c_str());
        body = raopStreamsReply(kScreenStream, kMirrorDataPort, std::nullopt);
    } else if (stream.type == kAudioStream) {
        connection.audio.reset();
        auto audio = std::make_unique<RaopAudioSession>(&m_logger, m_callbacks);
        unsigned short controlPort = 0, timingPort = 0, dataPort = 0;
        if (audio->start(true, 0, 0, &controlPort, &timingPort, &dataPort)) {
            connection.audio = std::move(audio);
            body = raopStreamsReply(kAudioStream, dataPort, controlPort);
        }
    }
    reply.addHeader("Session", "DEADBEEF");
}

void RaopServer::handleSetParameter(RaopConnection &connection, const RaopRequest &request)
{
    const char *contentType = request.header("Content-Type");
    if (!contentType)
        return;
    const std::string type = contentType;
    const std::string &content = request.body();
    if (type == "text/parameters") {
        if (!connection.audio) {
            m_logger.log(RaopLogger::Warning, "RAOP not initialized at SET_PARAMETER");
            return;
        }
        const std::string text(content.c_str());
        if (startsWith(text, "volume: ")) {
            connection.audio->setVolume(std::strtof(text.c_str() + 8, nullptr));
        } else if (startsWith(text, "progress: ")) {
            unsigned start = 0, current = 0, end = 0;
            if (std::sscanf(text.c_str() + 10, "%u/%u/%u", &start, &current, &end) == 3)
                connection.audio->setProgress(start, current, end);
        }
    } else if (type == "image/jpeg" || type == "image/png") {
        m_logger.log(RaopLogger::Info, "Got image data of %d bytes", int(content.size()));
        if (connection.audio)
            connection.audio->setCoverart(content.data(), int(content.size()));
        else
            m_logger.log(RaopLogger::Warning, "RAOP not initialized at SET_PARAMETER coverart");
    } else if (type == "application/x-dmap-tagged") {
        m_logger.log(RaopLogger::Info, "Got metadata of %d bytes", int(content.size()));
        if (connection.audio)
            connection.audio->setMetadata(content.data(), int(content.size()));
        else
            m_logger.log(RaopLogger::Warning, "RAOP not initialized at SET_PARAMETER metadata");
    }
}

void RaopServer::handleFlush(RaopConnection &connection, const RaopRequest &request)
{
    int next = -1;
    if (const char *rtpInfo = request.header("RTP-Info")) {
        m_logger.log(RaopLogger::Info, "Flush with RTP-Info: %s", rtpInfo);
        if (std::strncmp(rtpInfo, "seq=", 4) == 0)
            next = int(std::strtol(rtpInfo + 4, nullptr, 10));
    }
    if (connection.audio)
        connection.audio->flush(next);
    else
        m_logger.log(RaopLogger::Warning, "RAOP not initialized at FLUSH");
}

void RaopServer::handleTeardown(const RaopRequest &request, const std::string &peer, RaopResponse &reply)
{
    if (!request.body().empty()) {
        const uint64_t type = raopReadStream(request.body()).type;
        if (type == kScreenStream && m_callbacks.video_close)
            m_callbacks.video_close(peer.c_str());
        else if (type == kMirrorEndedStream && m_callbacks.stop_notify)
            m_callbacks.stop_notify(m_receiverContext, peer.c_str());
    }
    reply.addHeader("Connection", "close");
    reply.setDisconnect(true);
}
