#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

// What the TCP transport hands every connection's bytes to. One object serves all connection
// threads at once, so an implementation guards its own state.
class tcprequesthandler : public QObject {
    Q_OBJECT
public:
    explicit tcprequesthandler(QObject *parent = nullptr);

    // One chunk of bytes as it arrived; where a message ends inside it is the handler's business.
    virtual void handle(QTcpSocket *socket, QByteArray chunk);
    // A connection has just been set up on this socket.
    virtual void reset(QTcpSocket *socket);
    // The connection of this socket is over.
    virtual void handleDisConnect(QTcpSocket *socket);

    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }

private:
    int m_port = 0;
};
