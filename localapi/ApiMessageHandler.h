#pragma once

#include "ApiLineBuffer.h"

#include <QByteArray>
#include <QObject>

class ApiController;
class QTcpSocket;

// The lines of one connection: parses each as a command object, hands every command it names to
// the controller's thread, and writes the controller's replies to its socket. It belongs to the
// connection's thread, like the socket.
class ApiMessageHandler : public QObject {
    Q_OBJECT
public:
    explicit ApiMessageHandler(QTcpSocket *socket);
    ~ApiMessageHandler() override;

    void handleMessage(const QByteArray &chunk);
    // A connection that ends sends no more: a command left without its line feed still runs.
    void finish();

public slots:
    void write(QByteArray line);

private:
    void handleLine(const QByteArray &line);

    ApiController *m_controller;
    QTcpSocket *m_socket;
    ApiLineBuffer m_lines;
};
