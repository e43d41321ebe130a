#pragma once

#include "BoxTcpEndpoint.h"

// TCP 52030 of the box: the state channel; the box writes state words to the PC.
class BoxStateChannel : public BoxTcpEndpoint {
    Q_OBJECT
public:
    explicit BoxStateChannel(const QHostAddress &address, QObject *parent = nullptr);

    void send(const QByteArray &bytes);
    int connectionCount() const { return m_connectionCount; }

private:
    void accepted(QTcpSocket *) override { ++m_connectionCount; }

    int m_connectionCount = 0;
};
