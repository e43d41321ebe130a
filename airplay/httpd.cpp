#include "httpd.h"

#include "RaopLogger.h"
#include "RaopRequest.h"
#include "RaopResponse.h"
#include "netutils.h"

#include <algorithm>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/select.h>
#include <sys/socket.h>

struct httpd::Connection {
    bool inUse = false;
    corvane::platform::UniqueFd socket;
    std::unique_ptr<HttpdConnectionState> state;
    std::unique_ptr<RaopRequest> request;
};

namespace {
int rtspUrlPosition(const std::string &url)
{
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const size_t pos = lower.find("rtsp://");
    return pos == std::string::npos ? -1 : int(pos);
}
} // namespace

httpd::httpd(RaopLogger *logger, HttpdHandler *handler, int maxConnections)
    : m_logger(logger)
    , m_handler(handler)
{
    for (int i = 0; i < maxConnections; ++i)
        m_connections.push_back(std::make_unique<Connection>());
}

httpd::~httpd()
{
    stop();
}

int httpd::start(unsigned short *port)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running || !m_joined)
        return 0;
    corvane::platform::UniqueFd listener = netutilsOpenBoundSocket(port, false, false);
    if (!listener.isValid()) {
        m_logger->log(RaopLogger::Error, "Raop Error initialising socket %d", errno);
        return -1;
    }
    if (::listen(listener.get(), 5) < 0) {
        m_logger->log(RaopLogger::Error, "Raop Error listening to IPv4 socket");
        return -2;
    }
    m_logger->log(RaopLogger::Info, "Raop Initialized server socket success");
    m_listener = std::move(listener);
    m_running = true;
    m_joined = false;
    m_thread = std::thread(&httpd::run, this);
    return 1;
}

void httpd::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running || m_joined)
            return;
        m_running = false;
    }
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_joined = true;
}

bool httpd::isRunning()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void httpd::run()
{
    const int maximum = int(m_connections.size());
    while (isRunning()) {
        fd_set readSet;
        FD_ZERO(&readSet);
        int highest = -1;
        if (m_open < maximum) {
            FD_SET(m_listener.get(), &readSet);
            highest = m_listener.get();
        }
        for (const auto &connection : m_connections) {
            if (connection->inUse) {
                FD_SET(connection->socket.get(), &readSet);
                highest = std::max(highest, connection->socket.get());
            }
        }
        timeval timeout { 1, 5000 };
        const int ready = ::select(highest + 1, &readSet, nullptr, nullptr, &timeout);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (ready < 0) {
            m_logger->log(RaopLogger::Error, "Raop Error in select");
            break;
        }
        if (m_open < maximum && FD_ISSET(m_listener.get(), &readSet)) {
            removeAllConnections();
            acceptConnection();
            if (!m_listener.isValid())
                break;
        }
        for (const auto &connection : m_connections) {
            if (connection->inUse && FD_ISSET(connection->socket.get(), &readSet))
                readConnection(*connection);
        }
    }
    removeAllConnections();
    m_listener.reset();
    m_logger->log(RaopLogger::Error, "Raop HTTP thread Exiting ,Mirror can't running!");
}

void httpd::acceptConnection()
{
    sockaddr_storage peer {};
    socklen_t peerLength = sizeof peer;
    corvane::platform::UniqueFd socket(::accept(m_listener.get(), reinterpret_cast<sockaddr *>(&peer), &peerLength));
    if (!socket.isValid()) {
        const int error = errno;
        m_logger->log(RaopLogger::Error, "Raop error happened %s  %d", "httpd_accept_connection", 233);
        if (netutilsIsTransientAcceptError(error))
            return;
        m_logger->log(RaopLogger::Error, "Raop Accept socket error");
        m_listener.reset();
        return;
    }
    sockaddr_storage local {};
    socklen_t localLength = sizeof local;
    if (::getsockname(socket.get(), reinterpret_cast<sockaddr *>(&local), &localLength) < 0) {
        m_logger->log(RaopLogger::Error, "Raop error happened %s  %d", "httpd_accept_connection", 242);
        return;
    }
    m_logger->log(RaopLogger::Info, "Raop Accepted %s client on socket %d", "IPv4", socket.get());
    auto freeSlot = std::find_if(m_connections.begin(), m_connections.end(), [](const auto &c) { return !c->inUse; });
    if (freeSlot == m_connections.end()) {
        m_logger->log(RaopLogger::Info, "Max connections reached");
        ::shutdown(socket.get(), SHUT_RDWR);
        return;
    }
    Connection &connection = **freeSlot;
    ++m_open;
    connection.inUse = true;
    connection.socket = std::move(socket);
    connection.state = m_handler->connectionCreated(netutilsAddressBytes(reinterpret_cast<sockaddr *>(&local)),
                                                    netutilsAddressBytes(reinterpret_cast<sockaddr *>(&peer)));
}

void httpd::readConnection(Connection &connection)
{
    char buffer[1024];
    const ssize_t received = ::recv(connection.socket.get(), buffer, sizeof buffer, 0);
    if (received <= 0) {
        m_logger->log(RaopLogger::Error, "Raop (read %d) Connection closed for err %d", int(received),
                      received < 0 ? errno : 0);
        removeConnection(connection);
        return;
    }
    const char *data = buffer;
    size_t remaining = size_t(received);
    while (remaining > 0) {
        if (!connection.request)
            connection.request = std::make_unique<RaopRequest>();
        const size_t rest = connection.request->addData(data, remaining);
        if (connection.request->hasError()) {
            m_logger->log(RaopLogger::Error, "Raop Error in parsing: %s %d", connection.request->errorName(),
                          rtspUrlPosition(connection.request->url()));
            removeConnection(connection);
            return;
        }
        if (connection.request->isComplete()) {
            std::unique_ptr<RaopResponse> reply = m_handler->handleRequest(*connection.state, *connection.request);
            connection.request.reset();
            if (!reply) {
                m_logger->log(RaopLogger::Info, "Raop Didn't get response");
            } else {
                const std::string &bytes = reply->bytes();
                if (!netutilsSendAll(connection.socket.get(), reinterpret_cast<const uint8_t *>(bytes.data()),
                                     bytes.size()))
                    m_logger->log(RaopLogger::Error, "Raop Error in sending data");
                if (reply->disconnect()) {
                    m_logger->log(RaopLogger::Warning, "Raop Disconnecting on software request");
                    removeConnection(connection);
                    return;
                }
            }
        } else {
            m_logger->log(RaopLogger::Info, "Raop Request not complete, waiting for more data...");
        }
        data += remaining - rest;
        remaining = rest;
    }
}

void httpd::removeConnection(Connection &connection)
{
    m_logger->log(RaopLogger::Info, "Raop httpd_remove_connection");
    connection.request.reset();
    connection.state.reset();
    ::shutdown(connection.socket.get(), SHUT_WR);
    connection.socket.reset();
    connection.inUse = false;
    --m_open;
}

void httpd::removeAllConnections()
{
    for (const auto &connection : m_connections) {
        if (!connection->inUse)
            continue;
        m_logger->log(RaopLogger::Info, "Raop Removing connection for socket %d", connection->socket.get());
        removeConnection(*connection);
    }
}
