#include "RaopResponse.h"

RaopResponse::RaopResponse(const char *protocol, int code, const char *reason)
{
    m_bytes.reserve(4096);
    m_bytes.append(protocol).append(" ").append(std::to_string(code)).append(" ").append(reason).append("\r\n");
}

void RaopResponse::addHeader(const char *name, const char *value)
{
    if (m_finished)
        return;
    m_bytes.append(name).append(": ").append(value).append("\r\n");
}

void RaopResponse::finish(const char *body, size_t bodyLength)
{
    if (m_finished)
        return;
    if (body && bodyLength > 0) {
        m_bytes.append("Content-Length: ").append(std::to_string(bodyLength)).append("\r\n\r\n");
        m_bytes.append(body, bodyLength);
    } else {
        m_bytes.append("\r\n");
    }
    m_finished = true;
}
