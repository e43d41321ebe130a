#include "netutils.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

corvane::platform::UniqueFd netutilsOpenBoundSocket(unsigned short *port, bool ipv6, bool udp)
{
    corvane::platform::UniqueFd fd(::socket(ipv6 ? AF_INET6 : AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0));
    if (!fd.isValid())
        return fd;
    // Address reuse only for listeners, so a restarted server need not wait out old
    // connections. On a datagram socket it would let the kernel hand out a port that another
    // socket already holds, and datagrams for one would reach the other.
    if (!ipv6 && !udp) {
        const int on = 1;
        if (::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) < 0)
            std::printf("set resume address failed...\n");
    }
    sockaddr_storage address {};
    socklen_t length = 0;
    if (ipv6) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&address);
        in6->sin6_family = AF_INET6;
        in6->sin6_addr = in6addr_any;
        in6->sin6_port = htons(*port);
        length = sizeof *in6;
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&address);
        in4->sin_family = AF_INET;
        in4->sin_addr.s_addr = htonl(INADDR_ANY);
        in4->sin_port = htons(*port);
        length = sizeof *in4;
    }
    if (::bind(fd.get(), reinterpret_cast<sockaddr *>(&address), length) < 0
        || ::getsockname(fd.get(), reinterpret_cast<sockaddr *>(&address), &length) < 0) {
        const int error = errno;
        fd.reset();
        errno = error;
        return fd;
    }
    *port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port
                       : reinterpret_cast<sockaddr_in *>(&address)->sin_port);
    return fd;
}

std::vector<uint8_t> netutilsAddressBytes(const sockaddr *address)
{
    if (address->sa_family == AF_INET) {
        const auto *in4 = reinterpret_cast<const sockaddr_in *>(address);
        const auto *bytes = reinterpret_cast<const uint8_t *>(&in4->sin_addr.s_addr);
        return { bytes, bytes + 4 };
    }
    if (address->sa_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(address);
        const uint8_t *bytes = in6->sin6_addr.s6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            return { bytes + 12, bytes + 16 };
        return { bytes, bytes + 16 };
    }
    return {};
}

std::string netutilsIpv4Text(const std::vector<uint8_t> &address)
{
    char text[32] = {};
    if (address.size() >= 4)
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
    else
        std::snprintf(text, sizeof text, "0.0.0.0");
    return text;
}

bool netutilsIsTransientAcceptError(int error)
{
    switch (error) {
    case EINTR:
    case EAGAIN:
    case ECONNABORTED:
    case EPROTO:
    case EPERM:
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
        return true;
    default:
        return false;
    }
}

bool netutilsSendAll(int fd, const uint8_t *data, size_t length)
{
    while (length > 0) {
        const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        length -= size_t(sent);
    }
    return true;
}
