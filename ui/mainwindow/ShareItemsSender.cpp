/*
 * Runs a share as a fixed sequence over two channels: the web server that holds the file and the
 * socket that announces it. startFileServer() has to succeed first, because send() gives up
 * without a server. m_port begins as the first port to try, becomes the port really opened, and is
 * what the authorisation line tells the receiver.
 */
#include "ShareItemsSender.h"

#include "QsLog.h"
#include "ShareMimeTypes.h"
#include "SharedFileServer.h"

#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>

ShareItemsSender::ShareItemsSender(int firstPort)
    : m_port(firstPort)
{
}

// Defined here because the unique_ptr members need the complete server and socket types, which the
// header only declares.
ShareItemsSender::~ShareItemsSender() = default;

bool ShareItemsSender::startFileServer()
{
    if (m_server)
        return true;
    // The server becomes a member only once it listens, so a non-null m_server means a running
    // one.
    auto server = std::make_unique<SharedFileServer>();
    const int port = server->start(m_port);
    if (port < 0)
        return false;
    m_port = port;
    m_server = std::move(server);
    return true;
}

bool ShareItemsSender::send(const QString &receiverAddress, const QUrl &file, const char *caller)
{
    if (!m_server)
        return false;
    // The old share ends before the new connection is tried, so a failed connection leaves nothing
    // served.
    withdraw();
    const QString path = file.toLocalFile();
    const QString suffix = QFileInfo(path).suffix();
    const QString mimeType = suffix.isEmpty() ? QString() : mimeTypeForExtension(suffix.toLower());

    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(receiverAddress, kCommandPort, QIODevice::ReadWrite);
    QLOG_DEBUG() << caller << "connect 8121";
    if (!m_socket->waitForConnected(kConnectTimeoutMs))
        return false;

    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(authLine(m_port));
    // write() only fills Qt's buffer, and the sleep below blocks this thread's event loop. Without
    // the flush the authorisation might not leave before the pause.
    m_socket->flush();
    QThread::msleep(kAuthToOpenMs);

    // The file is set before it is announced, since the receiver may fetch it as soon as it reads
    // the open request.
    m_server->setServedFile(path, mimeType, receiverAddress);
    const QByteArray openLine = openFileLine(path, mimeType);
    m_socket->write(openLine);
    m_socket->flush();
    QLOG_DEBUG() << caller << "send openfile " << QString::fromLatin1(openLine);
    return true;
}

void ShareItemsSender::withdraw()
{
    if (m_server)
        m_server->withdraw();
    m_socket.reset();
}

QByteArray ShareItemsSender::authLine(int port)
{
    return QStringLiteral("auth\r\ntest %1 %2 \r\n\r\n").arg(port).arg(QStringLiteral("Plovex")).toUtf8();
}

QByteArray ShareItemsSender::openFileLine(const QString &localPath, const QString &mimeType)
{
    // Every byte but letters, digits and "-._~" is percent-encoded, slashes included.
    const QByteArray encodedPath = QUrl::toPercentEncoding(localPath);
    // "/tmp/a b.txt" with text/plain gives "Open /%2Ftmp%2Fa%20b.txt text/plain ". An empty MIME
    // type leaves two spaces in a row.
    return QByteArray("Openfile\r\nOpen /") + encodedPath + ' ' + mimeType.toLocal8Bit() + " \r\n";
}
