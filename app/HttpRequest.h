#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMultiMap>

class QIODevice;
class QSettings;
class QTemporaryFile;

// Incremental reader of one HTTP-style message (requests, and the RTSP-style replies of
// the receiver, whose status line passes as a three-word first line). Each
// readFromSocket() step consumes at most one line or one read of body bytes; bytes past
// the end of the message stay in the device.
class HttpRequest {
public:
    enum RequestStatus { waitForRequest = 0, waitForHeader, waitForBody, complete, abort };

    static const int kMaxSize = 16000;
    static const int kMaxMultiPartSize = 1000000;

    explicit HttpRequest(QSettings *settings = nullptr);
    virtual ~HttpRequest();
    HttpRequest(const HttpRequest &) = delete;
    HttpRequest &operator=(const HttpRequest &) = delete;

    void readFromSocket(QIODevice *socket);

    RequestStatus getStatus() const { return m_status; }
    QByteArray getMethod() const { return m_method; }
    QByteArray getPath() const { return urlDecode(m_path); }
    const QByteArray &getRawPath() const { return m_path; }
    QByteArray getVersion() const { return m_version; }
    QByteArray getHeader(const QByteArray &name) const;
    QList<QByteArray> getHeaders(const QByteArray &name) const;
    QMultiMap<QByteArray, QByteArray> getHeaderMap() const { return m_headers; }
    QByteArray getParameter(const QByteArray &name) const;
    QList<QByteArray> getParameters(const QByteArray &name) const;
    QMultiMap<QByteArray, QByteArray> getParameterMap() const { return m_parameters; }
    QByteArray getBody() const { return m_bodyData; }
    QByteArray getCookie(const QByteArray &name) const;
    QMap<QByteArray, QByteArray> &getCookieMap() { return m_cookies; }
    QTemporaryFile *getUploadedFile(const QByteArray &fieldName) const;

    // Percent decoding as used for paths and parameters ('+' becomes a blank first).
    static QByteArray urlDecode(const QByteArray &source);
    // Splits a Cookie-style header into trimmed pieces at ';' outside double quotes.
    static QList<QByteArray> splitCSV(const QByteArray &source);
    static const char *version() { return "1.6.1"; }

private:
    void readRequest(QIODevice *socket);
    void readHeader(QIODevice *socket);
    void readBody(QIODevice *socket);
    bool gatherLine(QIODevice *socket, QByteArray *line);
    void endOfHeaders();
    void decodeRequestParams();
    void extractCookies();
    // Multipart bodies (multipart/form-data): body gathered in a temporary file, then split.
    void readMultipartBody(QIODevice *socket);
    void parseMultiPartFile();

    QMultiMap<QByteArray, QByteArray> m_headers;
    QMultiMap<QByteArray, QByteArray> m_parameters;
    QMap<QByteArray, QTemporaryFile *> m_uploadedFiles;
    QMap<QByteArray, QByteArray> m_cookies;
    QByteArray m_bodyData;
    QByteArray m_method;
    QByteArray m_path;
    QByteArray m_version;
    RequestStatus m_status = waitForRequest;
    int m_maxSize = kMaxSize;
    int m_maxMultiPartSize = kMaxMultiPartSize;
    qint64 m_currentSize = 0;
    qint64 m_expectedBodySize = 0;
    QByteArray m_currentHeader;
    QByteArray m_boundary;
    QTemporaryFile *m_tempFile = nullptr;
    QByteArray m_lineBuffer;
};
