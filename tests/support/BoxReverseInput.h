#pragma once

#include "BoxTcpEndpoint.h"

// TCP 52020 of the box: the PC connects and only reads; the box writes 8-byte input
// messages, whole or split on demand.
class BoxReverseInput : public BoxTcpEndpoint {
    Q_OBJECT
public:
    explicit BoxReverseInput(const QHostAddress &address, QObject *parent = nullptr);

    void send(const QByteArray &bytes);
    // Builders of the 8-byte messages.
    static QByteArray keysymMessage(quint32 keysym, bool down);
    static QByteArray unicodeMessage(quint32 character);
    static QByteArray keyCodeMessage(quint32 code, bool down);
    static QByteArray mouseMessage(quint8 action, quint16 x, quint16 y, quint16 wheel = 0);
    static QByteArray mouseMessageLE(quint8 action, quint16 x, quint16 y, quint16 wheel = 0);
    static QByteArray touchMessage(quint8 action, quint16 x, quint16 y);

private:
    void accepted(QTcpSocket *) override { }
};
