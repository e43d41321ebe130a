#pragma once

#include "RaopCallbacks.h"
#include "RaopLogger.h"
#include "RaopRsaKey.h"
#include "httpd.h"

#include <memory>
#include <string>
#include <vector>

class RaopAudioSession;

// Per control connection: its audio session, addresses, announced codec and digest nonce.
class RaopConnection : public HttpdConnectionState {
public:
    ~RaopConnection() override;

    std::unique_ptr<RaopAudioSession> audio;
    std::vector<uint8_t> localAddress;
    std::vector<uint8_t> peerAddress;
    int codecKind = 1; // 2 AAC, 3 AAC-eld
    std::string nonce;
};

// The mirror control server: answers the box's RTSP-style requests on its connection
// server (log prefix "Raop").
class RaopServer : public HttpdHandler {
public:
    static constexpr int kMaxHardwareAddressBytes = 6;
    static constexpr size_t kMaxPasswordLength = 64;

    // Null when audio_init, audio_process or audio_destroy is missing or the key is unreadable.
    static std::unique_ptr<RaopServer> create(int maxConnections, const RaopCallbacks &callbacks, const char *pemKey,
                                              void *receiverContext);
    ~RaopServer() override;

    // Negative on failure; *port: in wanted, out bound.
    int start(unsigned short *port, const uint8_t *hardwareAddress, int hardwareAddressLength, const char *password);
    void stop();
    RaopLogger &logger() { return m_logger; }

    std::unique_ptr<HttpdConnectionState> connectionCreated(const std::vector<uint8_t> &localAddress,
                                                            const std::vector<uint8_t> &peerAddress) override;
    std::unique_ptr<RaopResponse> handleRequest(HttpdConnectionState &connection, const RaopRequest &request) override;

private:
    RaopServer(int maxConnections, const RaopCallbacks &callbacks, RaopRsaKeyPtr key, void *receiverContext);

    void addAppleResponse(RaopConnection &connection, const char *challenge, RaopResponse &reply);
    void handleMethod(RaopConnection &connection, const RaopRequest &request, const std::string &peer,
                      RaopResponse &reply, std::string &body);
    void handleAnnounce(RaopConnection &connection, const RaopRequest &request, RaopResponse &reply);
    void handleSetup(RaopConnection &connection, const RaopRequest &request, const std::string &peer,
                     RaopResponse &reply, std::string &body);
    void handleSetParameter(RaopConnection &connection, const RaopRequest &request);
    void handleFlush(RaopConnection &connection, const RaopRequest &request);
    void handleTeardown(const RaopRequest &request, const std::string &peer, RaopResponse &reply);

    RaopLogger m_logger;
    RaopCallbacks m_callbacks;
    RaopRsaKeyPtr m_key;
    void *m_receiverContext;
    std::vector<uint8_t> m_hardwareAddress;
    std::string m_password;
    httpd m_httpd;
};
