#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QUdpSocket;

// A UDP port of the box (sound data port, cursor port 51050): records every datagram
// exactly as received.
class BoxDatagramReceiver : public QObject {
    Q_OBJECT
public:
    BoxDatagramReceiver(const QHostAddress &address, quint16 port, QObject *parent = nullptr);

    bool isBound() const;
    quint16 port() const { return m_port; }
    const QList<QByteArray> &datagrams() const { return m_datagrams; }
    void clear() { m_datagrams.clear(); }
    // Waits (event loop running) until at least count datagrams are recorded.
    bool waitForDatagrams(int count, int timeoutMs);
    // Waits until quietMs pass without a datagram (one already on its way when a sender
    // was told to stop may still come first); false when they keep coming for timeoutMs.
    bool waitForQuiet(int quietMs, int timeoutMs);

signals:
    void datagramReceived(const QByteArray &datagram);

private:
    void readPending();

    QUdpSocket *m_socket;
    quint16 m_port;
    QList<QByteArray> m_datagrams;
    QElapsedTimer m_sinceLast;
};
