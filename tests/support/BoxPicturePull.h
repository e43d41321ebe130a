#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <limits>

class QUdpSocket;

// The box's picture pull (UDP 48689 on the box's own address): records every request
// datagram with its arrival time and sends picture fragments back to the requester, by
// hand or as the answer to every request.
class BoxPicturePull : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray bytes;
        QHostAddress sender;
        quint16 senderPort = 0;
        qint64 atMs = 0; // since the endpoint was made
    };

    explicit BoxPicturePull(const QHostAddress &boxAddress, QObject *parent = nullptr);

    bool isBound() const;
    const QList<Request> &requests() const { return m_requests; }
    bool waitForRequests(int count, int timeoutMs);

    static constexpr qint32 kPayloadLength = std::numeric_limits<qint32>::min();
    // One reply datagram: the 44-byte header and the payload; the header announces the
    // payload's own length unless another is given.
    static QByteArray fragment(qint32 type, qint32 pictureSize, qint32 index, qint32 lastIndex,
                               const QByteArray &payload, qint32 length = kPayloadLength);
    // The picture cut into count fragments of type 1, in order, announcing its size.
    static QList<QByteArray> fragments(const QByteArray &picture, int count);

    // Sends the datagrams, in order, to where the latest request came from.
    void send(const QList<QByteArray> &datagrams);
    // Answers each request with these datagrams (empty: stays silent).
    void setAnswer(const QList<QByteArray> &datagrams) { m_answer = datagrams; }

signals:
    void requestReceived();

private:
    void readRequests();

    QUdpSocket *m_socket;
    QElapsedTimer m_clock;
    QList<Request> m_requests;
    QList<QByteArray> m_answer;
};
