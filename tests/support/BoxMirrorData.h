#pragma once

#include "BoxTcpEndpoint.h"

#include <QList>

// TCP 51030 of the box: the framed video stream. Records every 128-byte header and its
// payload as received; can refuse the connection (not listening) or drop it.
class BoxMirrorData : public BoxTcpEndpoint {
    Q_OBJECT
public:
    struct Packet {
        QByteArray header;
        QByteArray payload;
        quint16 type() const;
    };

    explicit BoxMirrorData(const QHostAddress &address, bool listen = true, QObject *parent = nullptr);

    // Misbehaviour: the box stops reading, so the connection backs up.
    void setStalled(bool stalled);
    QList<Packet> packets() const { return m_packets; }
    int countOfType(quint16 type) const;
    // Processes events until count packets of the type have arrived.
    bool waitForPackets(quint16 type, int count, int timeoutMs);

private:
    void accepted(QTcpSocket *socket) override;
    void readClient();

    bool m_stalled = false;
    QByteArray m_pending;
    QList<Packet> m_packets;
};
