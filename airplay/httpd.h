#pragma once

#include "UniqueFd.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class RaopLogger;
class RaopRequest;
class RaopResponse;

// What the connection server keeps per connection for its handler; destroyed with the connection.
class HttpdConnectionState {
public:
    virtual ~HttpdConnectionState() = default;
};

class HttpdHandler {
public:
    virtual ~HttpdHandler() = default;
    virtual std::unique_ptr<HttpdConnectionState> connectionCreated(const std::vector<uint8_t> &localAddress,
                                                                    const std::vector<uint8_t> &peerAddress)
        = 0;
    // Null: no reply at all.
    virtual std::unique_ptr<RaopResponse> handleRequest(HttpdConnectionState &connection, const RaopRequest &request)
        = 0;
};

// The TCP server of the control connections: one native thread that accepts, reads,
// parses requests and sends the handler's replies. A new client first closes every open
// connection, so it serves one box at a time.
class httpd {
public:
    httpd(RaopLogger *logger, HttpdHandler *handler, int maxConnections);
    ~httpd();
    httpd(const httpd &) = delete;
    httpd &operator=(const httpd &) = delete;

    // 1 started, 0 already running, -1 socket error, -2 listen error. *port: in wanted, out bound.
    int start(unsigned short *port);
    void stop();
    bool isRunning();

private:
    struct Connection;

    void run();
    void acceptConnection();
    void readConnection(Connection &connection);
    void removeConnection(Connection &connection);
    void removeAllConnections();

    RaopLogger *m_logger;
    HttpdHandler *m_handler;
    std::vector<std::unique_ptr<Connection>> m_connections;
    int m_open = 0;
    std::mutex m_mutex;
    bool m_running = false;
    bool m_joined = true;
    std::thread m_thread;
    corvane::platform::UniqueFd m_listener;
};
