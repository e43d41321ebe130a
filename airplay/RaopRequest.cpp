#include "RaopRequest.h"

#include <cstring>
#include <strings.h>

namespace {
// What http-parser sees in place of the RTSP request line: a request kind it knows whose
// body, if any, is framed by Content-Length like RTSP's.
const char kParserRequestLine[] = "PUT / HTTP/1.1\r\n";

bool isMethodCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

RaopRequest *requestOf(http_parser *parser)
{
    return static_cast<RaopRequest *>(parser->data);
}
} // namespace

RaopRequest::RaopRequest()
{
    http_parser_init(&m_parser, HTTP_REQUEST);
    m_parser.data = this;
    http_parser_settings_init(&m_settings);
    m_settings.on_header_field = &RaopRequest::onHeaderField;
    m_settings.on_header_value = &RaopRequest::onHeaderValue;
    m_settings.on_headers_complete = &RaopRequest::onHeadersComplete;
    m_settings.on_body = &RaopRequest::onBody;
    m_settings.on_message_complete = &RaopRequest::onMessageComplete;
}

size_t RaopRequest::addData(const char *data, size_t length)
{
    size_t used = 0;
    if (m_stage == RequestLine && !hasError())
        used += readRequestLine(data, length);
    if (m_stage == HeadersAndBody && !hasError() && used < length)
        used += feedParser(data + used, length - used);
    return length - used;
}

size_t RaopRequest::readRequestLine(const char *data, size_t length)
{
    const char *lineFeed = static_cast<const char *>(std::memchr(data, '\n', length));
    const size_t take = lineFeed ? size_t(lineFeed - data) + 1 : length;
    if (m_line.size() + take > kMaxRequestLineBytes) {
        m_error = HPE_HEADER_OVERFLOW;
        return take;
    }
    m_line.append(data, take);
    if (!lineFeed)
        return take;

    m_line.pop_back();
    if (!m_line.empty() && m_line.back() == '\r')
        m_line.pop_back();
    if (!parseRequestLine(m_line))
        return take;
    m_stage = HeadersAndBody;
    http_parser_execute(&m_parser, &m_settings, kParserRequestLine, sizeof kParserRequestLine - 1);
    return take;
}

bool RaopRequest::parseRequestLine(const std::string &line)
{
    const size_t firstBlank = line.find(' ');
    const size_t lastBlank = line.rfind(' ');
    if (firstBlank == std::string::npos || firstBlank == 0 || lastBlank == firstBlank) {
        m_error = HPE_INVALID_METHOD;
        return false;
    }
    m_method = line.substr(0, firstBlank);
    m_url = line.substr(firstBlank + 1, lastBlank - firstBlank - 1);
    m_protocol = line.substr(lastBlank + 1);
    for (char c : m_method) {
        if (!isMethodCharacter(c)) {
            m_error = HPE_INVALID_METHOD;
            return false;
        }
    }
    if (m_url.empty() || m_url.find(' ') != std::string::npos) {
        m_error = HPE_INVALID_URL;
        return false;
    }
    if (m_protocol != "RTSP/1.0" && m_protocol != "HTTP/1.0" && m_protocol != "HTTP/1.1") {
        m_error = HPE_INVALID_VERSION;
        return false;
    }
    return true;
}

size_t RaopRequest::feedParser(const char *data, size_t length)
{
    const size_t used = http_parser_execute(&m_parser, &m_settings, data, length);
    const http_errno error = HTTP_PARSER_ERRNO(&m_parser);
    if (error == HPE_PAUSED) {
        m_stage = Done;
        return used;
    }
    if (error != HPE_OK)
        m_error = error;
    return used;
}

const char *RaopRequest::header(const char *name) const
{
    for (const auto &header : m_headers) {
        if (strcasecmp(header.first.c_str(), name) == 0)
            return header.second.c_str();
    }
    return nullptr;
}

int RaopRequest::onHeaderField(http_parser *parser, const char *at, size_t length)
{
    RaopRequest *request = requestOf(parser);
    if (request->m_lastWasValue)
        request->m_headers.emplace_back();
    request->m_headers.back().first.append(at, length);
    request->m_lastWasValue = false;
    return 0;
}

int RaopRequest::onHeaderValue(http_parser *parser, const char *at, size_t length)
{
    RaopRequest *request = requestOf(parser);
    if (request->m_headers.empty())
        request->m_headers.emplace_back();
    request->m_headers.back().second.append(at, length);
    request->m_lastWasValue = true;
    return 0;
}

int RaopRequest::onHeadersComplete(http_parser *parser)
{
    // Refuse a body we would not hold rather than collecting it.
    const bool hasLength = (parser->flags & F_CONTENTLENGTH) != 0;
    return hasLength && parser->content_length > kMaxBodyBytes ? -1 : 0;
}

int RaopRequest::onBody(http_parser *parser, const char *at, size_t length)
{
    RaopRequest *request = requestOf(parser);
    if (request->m_body.size() + length > kMaxBodyBytes)
        return -1;
    request->m_body.append(at, length);
    return 0;
}

int RaopRequest::onMessageComplete(http_parser *parser)
{
    requestOf(parser)->m_complete = true;
    http_parser_pause(parser, 1);
    return 0;
}
