#pragma once

#include <http_parser.h>

#include <string>
#include <utility>
#include <vector>

// One RTSP-style request, parsed incrementally. http-parser knows neither RTSP methods
// nor "RTSP/1.0", so the request line is read here and http-parser is handed the headers
// and the body behind a request line of its own kind.
class RaopRequest {
public:
    static constexpr size_t kMaxRequestLineBytes = 4096;
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    RaopRequest();
    RaopRequest(const RaopRequest &) = delete;
    RaopRequest &operator=(const RaopRequest &) = delete;

    // Takes bytes up to the end of this request; returns how many were not consumed.
    size_t addData(const char *data, size_t length);

    bool hasError() const { return m_error != HPE_OK; }
    const char *errorName() const { return http_errno_name(m_error); }
    bool isComplete() const { return m_complete; }

    const std::string &method() const { return m_method; }
    const std::string &url() const { return m_url; }
    const std::string &protocol() const { return m_protocol; }
    // First header of that name, ignoring case; null when there is none.
    const char *header(const char *name) const;
    const std::string &body() const { return m_body; }

private:
    enum Stage { RequestLine, HeadersAndBody, Done };

    size_t readRequestLine(const char *data, size_t length);
    bool parseRequestLine(const std::string &line);
    size_t feedParser(const char *data, size_t length);

    static int onHeaderField(http_parser *parser, const char *at, size_t length);
    static int onHeaderValue(http_parser *parser, const char *at, size_t length);
    static int onHeadersComplete(http_parser *parser);
    static int onBody(http_parser *parser, const char *at, size_t length);
    static int onMessageComplete(http_parser *parser);

    http_parser m_parser {};
    http_parser_settings m_settings {};
    Stage m_stage = RequestLine;
    http_errno m_error = HPE_OK;
    bool m_complete = false;
    bool m_lastWasValue = true;
    std::string m_line;
    std::string m_method, m_url, m_protocol;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::string m_body;
};
