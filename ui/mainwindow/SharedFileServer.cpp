/*
 * Answers requests on civetweb's own worker threads while the sharing side changes the served file
 * from another thread. The mutex guards the four fields that describe the share: the setters
 * change them together, and serve() copies what it needs under the lock and sends afterwards.
 * start() opens the port and registers the handler, which refuses everything until setServedFile()
 * is called.
 */
#include "SharedFileServer.h"

#include "QsLog.h"

#include <civetweb.h>

#include <QMutexLocker>

#include <mutex>

namespace {

constexpr int kLastPort = 65535;

void initLibraryOnce()
{
    // The library's initialisation is per process, so servers created later must not repeat it.
    static std::once_flag once;
    std::call_once(once, [] { mg_init_library(0); });
}

// The receiver asks for "/" followed by the announced path, which itself may begin with a
// slash (or not, for a drive letter path); both forms name the same file.
QByteArray withoutLeadingSlashes(QByteArray path)
{
    // "//tmp/a.txt" becomes "tmp/a.txt" and "/C:/a.txt" becomes "C:/a.txt". A path of slashes
    // alone becomes empty.
    int skip = 0;
    while (skip < path.size() && path.at(skip) == '/')
        ++skip;
    return path.mid(skip);
}

int quietLog(const mg_connection *, const char *)
{
    return 1; // civetweb's own messages are replaced by our log lines
}

} // namespace

SharedFileServer::SharedFileServer() = default;

SharedFileServer::~SharedFileServer()
{
    // mg_stop waits for the worker threads, so no request can still be using the members when they
    // are destroyed.
    if (m_context)
        mg_stop(m_context);
}

int SharedFileServer::start(int firstPort)
{
    // A second start returns -1 but leaves the running server and its port untouched.
    if (m_context)
        return -1;
    initLibraryOnce();
    mg_callbacks callbacks {};
    callbacks.log_message = quietLog;
    // With 8989 taken and 8990 free, the first mg_start fails and 8990 is returned. Any failure to
    // start moves on to the next port, not just an occupied one.
    for (int port = firstPort; port <= kLastPort; ++port) {
        const QByteArray ports = QByteArray::number(port);
        // No "document_root": nothing is served from the file system but the one file the
        // handler below hands out.
        const char *options[] = { "listening_ports", ports.constData(), "num_threads", "4", nullptr };
        m_context = mg_start(&callbacks, this, options);
        if (m_context) {
            mg_set_request_handler(m_context, "/", &SharedFileServer::handleRequest, this);
            QLOG_DEBUG() << "SharedFileServer::start listening on port" << port;
            m_port = port;
            return port;
        }
    }
    QLOG_ERROR() << "SharedFileServer::start no free port from" << firstPort << "to" << kLastPort;
    return -1;
}

void SharedFileServer::setServedFile(const QString &localPath, const QString &mimeType, const QString &receiverAddress)
{
    // One lock covers all four fields, so a request sees either the old share or the new one,
    // never a mixture.
    QMutexLocker lock(&m_mutex);
    m_servedFile = localPath.toUtf8();
    m_servedPath = withoutLeadingSlashes(m_servedFile);
    m_mimeType = mimeType.toUtf8();
    m_receiver = QHostAddress(receiverAddress);
}

void SharedFileServer::withdraw()
{
    QMutexLocker lock(&m_mutex);
    if (m_servedFile.isEmpty())
        return;
    QLOG_DEBUG() << "SharedFileServer withdraws" << QString::fromUtf8(m_servedFile);
    m_servedFile.clear();
    m_servedPath.clear();
    m_mimeType.clear();
    m_receiver.clear();
}

// civetweb takes a plain function, so the object travels as the pointer given at registration.
int SharedFileServer::handleRequest(mg_connection *connection, void *self)
{
    return static_cast<SharedFileServer *>(self)->serve(connection);
}

int SharedFileServer::serve(mg_connection *connection)
{
    const mg_request_info *request = mg_get_request_info(connection);
    const QByteArray method = request->request_method ? QByteArray(request->request_method) : QByteArray();
    const QByteArray uri = request->local_uri_raw ? QByteArray(request->local_uri_raw) : QByteArray();
    const QHostAddress remote(QString::fromLatin1(request->remote_addr));
    QByteArray file;
    QByteArray mimeType;
    bool otherAddress = false;
    {
        // The lock is held for comparing and copying only; a slow download must not block
        // setServedFile() or withdraw().
        QMutexLocker lock(&m_mutex);
        // With nothing shared, a request for "/" would also reduce to an empty path and match,
        // hence the first test.
        if (!m_servedPath.isEmpty() && withoutLeadingSlashes(uri) == m_servedPath) {
            // An IPv4 client reached through an IPv6 socket shows up in IPv4-mapped form; this
            // mode still matches it to the plain IPv4 receiver.
            otherAddress = !remote.isEqual(m_receiver, QHostAddress::ConvertV4MappedToIPv4);
            if (!otherAddress) {
                file = m_servedFile;
                mimeType = m_mimeType;
            }
        }
    }
    // Anyone but the receiver is answered as for a file that is not there.
    if (file.isEmpty() || (method != "GET" && method != "HEAD")) {
        QLOG_DEBUG() << "SharedFileServer refused" << method << uri << "from" << request->remote_addr
                     << (otherAddress ? "(not the receiver it is shared with)" : "");
        mg_send_http_error(connection, 404, "%s", "Not Found");
        // A non-zero result tells civetweb the request is dealt with; 0 would hand it on to its
        // default processing.
        return 404;
    }
    QLOG_DEBUG() << "SharedFileServer serves" << QString::fromUtf8(file) << "to" << request->remote_addr;
    // With a null type civetweb works out the MIME type from the file name.
    mg_send_mime_file(connection, file.constData(), mimeType.isEmpty() ? nullptr : mimeType.constData());
    return 200;
}
