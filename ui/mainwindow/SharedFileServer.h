#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QString>

struct mg_connection;
struct mg_context;

// The web server the receiver fetches a shared file from. It serves exactly one file, the
// one last announced to the receiver, under the URI made of that file's absolute path, and
// only to that receiver's address; it refuses every other request, and everything once the
// file is withdrawn: it never serves a folder. It listens on every interface, so the
// address is what keeps the rest of the network out.
class SharedFileServer {
public:
    SharedFileServer();
    ~SharedFileServer();
    SharedFileServer(const SharedFileServer &) = delete;
    SharedFileServer &operator=(const SharedFileServer &) = delete;

    // Listens on the first port from firstPort up to 65535 that can be opened. Returns the
    // port, or -1 when none could (the server then stays stopped).
    int start(int firstPort);
    bool isStarted() const { return m_context != nullptr; }
    int port() const { return m_port; }

    // From now on this file (absolute local path) is the only one served, and only to
    // requests from receiverAddress.
    void setServedFile(const QString &localPath, const QString &mimeType, const QString &receiverAddress);
    // From now on nothing is served.
    void withdraw();

private:
    static int handleRequest(mg_connection *connection, void *self);
    int serve(mg_connection *connection);

    mg_context *m_context = nullptr;
    int m_port = -1;
    QMutex m_mutex;
    QByteArray m_servedPath; // UTF-8, leading slashes removed
    QByteArray m_servedFile; // UTF-8, as given
    QByteArray m_mimeType;
    QHostAddress m_receiver;
};
