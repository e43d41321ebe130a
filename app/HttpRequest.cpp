/*
 * Reads one message step by step as bytes arrive, driven by m_status: first line, headers, body,
 * then complete or abort. The owner calls readFromSocket() repeatedly until one of the two final
 * states is reached; partial lines and partial bodies wait in members between calls. The end of
 * the headers decides whether a body follows and whether it is read into memory or handled as
 * multipart. On completion the query, a form body and the cookies are split into maps, which the
 * getters then look up.
 */
#include "HttpRequest.h"

#include <QIODevice>
#include <QTemporaryFile>
#include <QtGlobal>

HttpRequest::HttpRequest(QSettings *)
{
}

// Uploaded files live as long as the request, so pointers from getUploadedFile() must not be used
// after it.
HttpRequest::~HttpRequest()
{
    for (QTemporaryFile *file : qAsConst(m_uploadedFiles)) {
        file->close();
        delete file;
    }
    if (m_tempFile) {
        m_tempFile->close();
        delete m_tempFile;
    }
}

void HttpRequest::readFromSocket(QIODevice *socket)
{
    // In the states complete and abort the call returns at once, so the steps after the switch are
    // not run a second time on a finished message.
    switch (m_status) {
    case waitForRequest:
        readRequest(socket);
        break;
    case waitForHeader:
        readHeader(socket);
        break;
    case waitForBody:
        if (m_boundary.isEmpty())
            readBody(socket);
        else
            readMultipartBody(socket);
        break;
    default:
        return;
    }

    // Checked after each step. The sum may equal the limit and still pass; for a message without a
    // boundary it covers first line, headers and body together.
    if ((m_boundary.isEmpty() && m_currentSize > m_maxSize)
        || (!m_boundary.isEmpty() && m_currentSize > m_maxMultiPartSize)) {
        qWarning("HttpRequest: received too many bytes");
        m_status = abort;
    }

    // Comes after the size check, so an oversized message is aborted before its parameters and
    // cookies are extracted.
    if (m_status == complete) {
        decodeRequestParams();
        extractCookies();
    }
}

// Gives true only once a whole line has arrived. If "GET /a" comes first and " HTTP/1.1\r\n"
// later, the first call keeps its piece in m_lineBuffer and the second returns the joined line
// without its line end.
bool HttpRequest::gatherLine(QIODevice *socket, QByteArray *line)
{
    // One byte more than the room left: a sender that keeps going past the limit is always
    // caught. readLine(n) returns at most n - 1 bytes, hence the + 1.
    const qint64 room = qMax<qint64>(0, m_maxSize - m_currentSize) + 1;
    // Only what this read took counts: a line gathered over many reads is counted once.
    const QByteArray piece = socket->readLine(room + 1);
    m_lineBuffer.append(piece);
    m_currentSize += piece.size();
    // The line feed ends a line: a carriage return that arrived without its line feed
    // waits for it, or the line feed alone would read as the empty line ending the headers.
    if (!m_lineBuffer.contains('\n'))
        return false;
    *line = m_lineBuffer.trimmed();
    m_lineBuffer.clear();
    return true;
}

void HttpRequest::readRequest(QIODevice *socket)
{
    QByteArray line;
    // Empty lines ahead of the first line are skipped, and the state stays as it is.
    if (!gatherLine(socket, &line) || line.isEmpty())
        return;
    // Splitting happens at every single blank, so two blanks in a row produce an empty word and
    // the message is refused.
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3) {
        qWarning("HttpRequest: received broken HTTP request, invalid first line");
        m_status = abort;
        return;
    }
    m_method = words.at(0).trimmed();
    m_path = words.at(1);
    m_version = words.at(2);
    m_status = waitForHeader;
}

void HttpRequest::readHeader(QIODevice *socket)
{
    QByteArray line;
    if (!gatherLine(socket, &line))
        return;
    const int colon = line.indexOf(':');
    // Only the first colon separates: "Host: a:80" gives the name Host and the value a:80.
    // Repeated headers are all kept, since the map holds several values per name.
    if (colon > 0) {
        m_currentHeader = line.left(colon);
        m_headers.insert(m_currentHeader, line.mid(colon + 1).trimmed());
    } else if (!line.isEmpty()) {
        if (m_headers.contains(m_currentHeader))
            m_headers.insert(m_currentHeader, m_headers.value(m_currentHeader) + ' ' + line);
    } else {
        endOfHeaders();
    }
}

// Chooses the next state from the stored headers, before any body byte is read, so a body
// announced as too large is refused early.
void HttpRequest::endOfHeaders()
{
    const QByteArray contentType = m_headers.value("Content-Type");
    if (contentType.startsWith("multipart/form-data")) {
        const int pos = contentType.indexOf("boundary=");
        if (pos >= 0) {
            m_boundary = contentType.mid(pos + 9);
            // Quotes around the boundary are not part of it: boundary="xyz" gives xyz. The size
            // test keeps a lone quote from counting as both ends.
            if (m_boundary.size() >= 2 && m_boundary.startsWith('"') && m_boundary.endsWith('"'))
                m_boundary = m_boundary.mid(1, m_boundary.size() - 2);
        }
    }
    const QByteArray contentLength = m_headers.value("Content-Length");
    // Without this header the expected size stays 0, and text that is no number also gives 0;
    // either way the message is complete without a body.
    if (!contentLength.isEmpty())
        m_expectedBodySize = contentLength.toLongLong();

    if (m_expectedBodySize == 0) {
        // The header bytes already read share the limit with the body: after 600 of them, a body
        // of 15400 bytes just fits into 16000 and one of 15401 is refused.
        m_status = complete;
    } else if (m_boundary.isEmpty() && m_expectedBodySize + m_currentSize > m_maxSize) {
        qWarning("HttpRequest: expected body is too large");
        m_status = abort;
    } else if (!m_boundary.isEmpty() && m_expectedBodySize > m_maxMultiPartSize) {
        qWarning("HttpRequest: expected multipart body is too large");
        m_status = abort;
    } else {
        m_status = waitForBody;
    }
}

void HttpRequest::readBody(QIODevice *socket)
{
    const qint64 toRead = m_expectedBodySize - m_bodyData.size();
    if (toRead > 0) {
        const QByteArray newData = socket->read(toRead);
        m_currentSize += newData.size();
        m_bodyData.append(newData);
    }
    // Until this holds, the state stays waitForBody and the next call reads the remainder.
    if (m_bodyData.size() >= m_expectedBodySize)
        m_status = complete;
}

// Joins the query and a form body into one text and splits that. For a multipart message
// m_bodyData is empty, so only the query is added to the fields already parsed.
void HttpRequest::decodeRequestParams()
{
    QByteArray rawParameters;
    const int question = m_path.indexOf('?');
    if (question >= 0) {
        rawParameters = m_path.mid(question + 1);
        // From here on the path has no query: /a?x=1 leaves /a, and x=1 goes to the parameters.
        m_path = m_path.left(question);
    }
    const QByteArray contentType = m_headers.value("Content-Type");
    if (!m_bodyData.isEmpty()
        && (contentType.isEmpty() || contentType.startsWith("application/x-www-form-urlencoded"))) {
        if (!rawParameters.isEmpty())
            rawParameters.append('&');
        rawParameters.append(m_bodyData);
    }
    // Split first and decode afterwards, so that an encoded %26 or %3D stays inside its name or
    // value.
    const QList<QByteArray> pieces = rawParameters.split('&');
    for (const QByteArray &piece : pieces) {
        // The first equals sign separates, so a=b=c gives a the value b=c. A piece without one
        // becomes a parameter with a null value.
        const int equals = piece.indexOf('=');
        if (equals >= 0) {
            const QByteArray name = piece.left(equals).trimmed();
            const QByteArray value = piece.mid(equals + 1).trimmed();
            m_parameters.insert(urlDecode(name), urlDecode(value));
        } else if (!piece.isEmpty()) {
            m_parameters.insert(urlDecode(piece), QByteArray());
        }
    }
}

QList<QByteArray> HttpRequest::splitCSV(const QByteArray &source)
{
    bool inString = false;
    QList<QByteArray> list;
    QByteArray buffer;
    for (char c : source) {
        // Quotes are dropped and only switch the meaning of the semicolon: a="x;y"; b=2 gives
        // a=x;y and b=2.
        if (c == '"') {
            inString = !inString;
        } else if (c == ';' && !inString) {
            buffer = buffer.trimmed();
            if (!buffer.isEmpty())
                list.append(buffer);
            buffer.clear();
        } else {
            buffer.append(c);
        }
    }
    // The last piece has no semicolon after it and is added here.
    buffer = buffer.trimmed();
    if (!buffer.isEmpty())
        list.append(buffer);
    return list;
}

void HttpRequest::extractCookies()
{
    // The values come newest first and a later insert replaces an earlier one, so between several
    // headers the one received first wins, while within one header the last cookie of a name wins.
    const QList<QByteArray> cookieHeaders = m_headers.values("Cookie");
    for (const QByteArray &header : cookieHeaders) {
        for (const QByteArray &part : splitCSV(header)) {
            const int equals = part.indexOf('=');
            if (equals >= 0)
                m_cookies.insert(part.left(equals).trimmed(), part.mid(equals + 1).trimmed());
            else
                m_cookies.insert(part, QByteArray());
        }
    }
    // After this the cookies are reachable through the cookie getters only, no longer as a header.
    m_headers.remove("Cookie");
}

QByteArray HttpRequest::urlDecode(const QByteArray &source)
{
    QByteArray buffer(source);
    // Must precede the percent decoding, or a plus sign written as %2B would turn into a blank:
    // a%2Bb+c becomes "a+b c".
    buffer.replace('+', ' ');
    int percent = buffer.indexOf('%');
    while (percent >= 0) {
        bool ok = false;
        const int value = buffer.mid(percent + 1, 2).toInt(&ok, 16);
        // A sequence that is not hexadecimal, such as %zz, stays as it is.
        if (ok) {
            const int length = qMin(2, buffer.size() - percent - 1);
            buffer.replace(percent, length + 1, QByteArray(1, char(value)));
        }
        // Continues behind the decoded byte, so that a decoded percent sign does not start another
        // sequence: %2541 gives %41, not A.
        percent = buffer.indexOf('%', percent + 1);
    }
    return buffer;
}

QByteArray HttpRequest::getHeader(const QByteArray &name) const
{
    return m_headers.value(name);
}

QList<QByteArray> HttpRequest::getHeaders(const QByteArray &name) const
{
    return m_headers.values(name);
}

// Gives the value inserted last when the name occurs more than once, and null when it is absent;
// getParameters() returns them all, newest first.
QByteArray HttpRequest::getParameter(const QByteArray &name) const
{
    return m_parameters.value(name);
}

QList<QByteArray> HttpRequest::getParameters(const QByteArray &name) const
{
    return m_parameters.values(name);
}

QByteArray HttpRequest::getCookie(const QByteArray &name) const
{
    return m_cookies.value(name);
}

// Null when the field brought no file. The request keeps ownership.
QTemporaryFile *HttpRequest::getUploadedFile(const QByteArray &fieldName) const
{
    return m_uploadedFiles.value(fieldName);
}
