#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

class QTcpSocket;
class SharedFileServer;

// Hands a file to the receiver: serves it from the shared-file web server and announces
// it on the receiver's command channel (TCP 8121) with the server's port, the file's path
// and its MIME type. The file is served to that receiver only, and the connection stays
// open, until the next share or withdraw().
class ShareItemsSender {
public:
    static constexpr int kFirstPort = 8989;
    static constexpr int kCommandPort = 8121;
    static constexpr int kConnectTimeoutMs = 4000;
    static constexpr int kAuthToOpenMs = 200;

    explicit ShareItemsSender(int firstPort = kFirstPort);
    ~ShareItemsSender();
    ShareItemsSender(const ShareItemsSender &) = delete;
    ShareItemsSender &operator=(const ShareItemsSender &) = delete;

    // Starts the web server once, on the first free port from the stored one; true when it
    // runs. When no port up to 65535 can be opened it stays stopped and the stored port is
    // kept for the next try.
    bool startFileServer();
    int fileServerPort() const { return m_port; }

    // Withdraws the last share, connects to the receiver (blocking up to 4000 ms), sends
    // the authorisation, waits 200 ms and sends the open request. False when the receiver
    // did not accept the connection or the web server does not run; nothing is sent or
    // served then. caller names the slot in the log lines.
    bool send(const QString &receiverAddress, const QUrl &file, const char *caller);

    // Stops serving the file of the last share and drops its command-channel connection.
    void withdraw();

    static QByteArray authLine(int port);
    static QByteArray openFileLine(const QString &localPath, const QString &mimeType);

private:
    int m_port;
    std::unique_ptr<SharedFileServer> m_server;
    std::unique_ptr<QTcpSocket> m_socket;
};
