#include "RaopSdp.h"

RaopSdp RaopSdp::parse(const char *body, size_t length)
{
    RaopSdp sdp;
    // A NUL inside the body ends it, as it would end the copied text.
    const std::string text(body, length);
    const std::string copy(text.c_str());
    size_t start = 0;
    for (size_t lineFeed = copy.find('\n'); lineFeed != std::string::npos; lineFeed = copy.find('\n', start)) {
        std::string line = copy.substr(start, lineFeed - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        sdp.readLine(line);
        start = lineFeed + 1;
    }
    return sdp;
}

void RaopSdp::readLine(const std::string &line)
{
    if (line.size() < 2 || line[1] != '=')
        return;
    const std::string value = line.substr(2);
    switch (line[0]) {
    case 'v':
        m_version = value;
        return;
    case 'o':
        m_origin = value;
        return;
    case 's':
        m_session = value;
        return;
    case 'c':
        m_connection = value;
        return;
    case 't':
        m_time = value;
        return;
    case 'm':
        m_media = value;
        return;
    case 'a':
        break;
    default:
        return;
    }
    const size_t colon = value.find(':');
    if (colon == std::string::npos)
        return;
    const std::string name = value.substr(0, colon);
    std::optional<std::string> *attribute = name == "rtpmap" ? &m_rtpmap
        : name == "fmtp"                                     ? &m_fmtp
        : name == "rsaaeskey"                                ? &m_rsaaeskey
        : name == "fpaeskey"                                 ? &m_fpaeskey
        : name == "aesiv"                                    ? &m_aesiv
        : name == "min-latency"                              ? &m_minLatency
                                                             : nullptr;
    if (attribute && !attribute->has_value())
        *attribute = value.substr(colon + 1);
}
