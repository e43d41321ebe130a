#pragma once

#include <optional>
#include <string>

// The few SDP (RFC 4566) values an ANNOUNCE body carries. Lines end with a line feed; a
// last line without one is not read; the first occurrence of an attribute wins.
class RaopSdp {
public:
    static RaopSdp parse(const char *body, size_t length);

    const std::optional<std::string> &version() const { return m_version; }
    const std::optional<std::string> &origin() const { return m_origin; }
    const std::optional<std::string> &session() const { return m_session; }
    const std::optional<std::string> &connection() const { return m_connection; }
    const std::optional<std::string> &time() const { return m_time; }
    const std::optional<std::string> &media() const { return m_media; }
    const std::optional<std::string> &rtpmap() const { return m_rtpmap; }
    const std::optional<std::string> &fmtp() const { return m_fmtp; }
    const std::optional<std::string> &rsaaeskey() const { return m_rsaaeskey; }
    const std::optional<std::string> &fpaeskey() const { return m_fpaeskey; }
    const std::optional<std::string> &aesiv() const { return m_aesiv; }
    const std::optional<std::string> &minLatency() const { return m_minLatency; }

private:
    void readLine(const std::string &line);

    std::optional<std::string> m_version, m_origin, m_session, m_connection, m_time, m_media;
    std::optional<std::string> m_rtpmap, m_fmtp, m_rsaaeskey, m_fpaeskey, m_aesiv, m_minLatency;
};
