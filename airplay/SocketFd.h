#pragma once

#include <unistd.h>

#include <utility>

// Owns one socket descriptor; closes it once.
class SocketFd {
public:
    SocketFd() = default;
    explicit SocketFd(int fd)
        : m_fd(fd)
    {
    }
    ~SocketFd() { reset(); }
    SocketFd(SocketFd &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    SocketFd &operator=(SocketFd &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    SocketFd(const SocketFd &) = delete;
    SocketFd &operator=(const SocketFd &) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};
