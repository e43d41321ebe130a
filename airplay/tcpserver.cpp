#include "tcpserver.h"

#include "AirPlayHandler.h"
#include "AirplayLog.h"
#include "netutils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>

tcpserver::tcpserver(unsigned short port, AirPlayHandler *handler)
    : m_port(port)
    , m_handler(handler)
{
}

tcpserver::~tcpserver()
{
    stop();
}

void tcpserver::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable())
        return;
    unsigned short port = m_port;
    corvane::platform::UniqueFd listener = netutilsOpenBoundSocket(&port, false, false);
    if (!listener.isValid()) {
        airplayLog(QsLogging::DebugLevel, QStringLiteral("tcpserver start failed.(port = %1)").arg(m_port));
        return;
    }
    const int on = 1;
    if (::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) < 0) {
        std::printf("tcpserver reuseaddr failed.(port = %d)\n", m_port);
        return;
    }
    if (::listen(listener.get(), 5) < 0) {
        std::printf("tcpserver listen failed.(port = %d)\n", m_port);
        return;
    }
    m_port = port;
    airplayLog(QsLogging::DebugLevel, QStringLiteral("tcpserver start.(port = %1) success").arg(m_port));
    m_listener = std::move(listener);
    m_stop = false;
    m_thread = std::thread(&tcpserver::run, this);
}

void tcpserver::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_thread.join();
    m_listener.reset();
}

void tcpserver::run()
{
    std::printf("tcpserver task start(%d)\n", m_port);
    while (!m_stop) {
        fd_set readSet;
        FD_ZERO(&readSet);
        int highest = -1;
        if (m_count < kMaxConnections) {
            FD_SET(m_listener.get(), &readSet);
            highest = m_listener.get();
        }
        for (const Slot &slot : m_slots) {
            if (slot.inUse) {
                FD_SET(slot.socket.get(), &readSet);
                highest = std::max(highest, slot.socket.get());
            }
        }
        timeval timeout { 1, 5000 };
        const int ready = ::select(highest + 1, &readSet, nullptr, nullptr, &timeout);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (ready < 0) {
            std::printf("Error in select\n");
            break;
        }
        if (m_count < kMaxConnections && FD_ISSET(m_listener.get(), &readSet)) {
            closeAll();
            acceptConnection();
            if (!m_listener.isValid())
                break;
        }
        for (Slot &slot : m_slots) {
            if (slot.inUse && FD_ISSET(slot.socket.get(), &readSet))
                readSlot(slot);
        }
    }
    closeAll();
}

void tcpserver::acceptConnection()
{
    sockaddr_in peer {};
    socklen_t peerLength = sizeof peer;
    corvane::platform::UniqueFd socket(::accept(m_listener.get(), reinterpret_cast<sockaddr *>(&peer), &peerLength));
    if (!socket.isValid()) {
        const int error = errno;
        std::printf("error happened %s  %d\n", "tcpserver_accept_connection", 64);
        // A client that gave up before we got to it says nothing about the listener.
        if (!netutilsIsTransientAcceptError(error))
            m_listener.reset();
        return;
    }
    const int on = 1;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_storage local {};
    socklen_t localLength = sizeof local;
    if (::getsockname(socket.get(), reinterpret_cast<sockaddr *>(&local), &localLength) < 0) {
        std::printf("error happened %s  %d\n", "tcpserver_accept_connection", 76);
        return;
    }
    std::printf("Accepted %s client on socket %d\n", "IPv4", socket.get());
    auto free = std::find_if(std::begin(m_slots), std::end(m_slots), [](const Slot &s) { return !s.inUse; });
    if (free == std::end(m_slots)) {
        airplayLog(QsLogging::DebugLevel, QStringLiteral("Max connections reached"));
        ::shutdown(socket.get(), SHUT_RDWR);
        return;
    }
    free->peer.clear();
    if (local.ss_family == AF_INET)
        free->peer = netutilsIpv4Text(netutilsAddressBytes(reinterpret_cast<sockaddr *>(&peer)));
    free->inUse = true;
    free->socket = std::move(socket);
    ++m_count;
    m_handler->reset();
    airplayLog(QsLogging::DebugLevel,
               QStringLiteral("############################## new connection ##############################"));
}

void tcpserver::readSlot(Slot &slot)
{
    uint8_t buffer[1024];
    const ssize_t received = ::recv(slot.socket.get(), buffer, sizeof buffer, 0);
    if (received <= 0) {
        std::printf("(read %d) Connection closed for err %d\n", int(received), received < 0 ? errno : 0);
        closeSlot(slot);
        return;
    }
    if (m_handler->feed(slot.peer.c_str(), buffer, int(received)) == AirPlayHandler::BadLength) {
        airplayLog(QsLogging::WarnLevel, QStringLiteral("tcpserver: closing the stream from %1 after a bad length")
                                             .arg(QString::fromStdString(slot.peer)));
        closeSlot(slot);
    }
}

void tcpserver::closeSlot(Slot &slot)
{
    ::shutdown(slot.socket.get(), SHUT_WR);
    slot.socket.reset();
    slot.inUse = false;
    slot.peer.clear();
    --m_count;
}

void tcpserver::closeAll()
{
    for (Slot &slot : m_slots) {
        if (!slot.inUse)
            continue;
        std::printf("Removing connection for socket %d\n", slot.socket.get());
        closeSlot(slot);
    }
}
