#pragma once

#include <cstdint>
#include <string>

// Builds one reply: status line, headers, then either "Content-Length" and the body or
// only the empty line.
class RaopResponse {
public:
    RaopResponse(const char *protocol, int code, const char *reason);

    void addHeader(const char *name, const char *value);
    void finish(const char *body, size_t bodyLength);
    void setDisconnect(bool disconnect) { m_disconnect = disconnect; }

    bool disconnect() const { return m_disconnect; }
    bool isFinished() const { return m_finished; }
    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    bool m_finished = false;
    bool m_disconnect = false;
};
