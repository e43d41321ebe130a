#pragma once

#include "BoxTcpEndpoint.h"
#include "RecordedHttpRequest.h"

#include <QList>

// An update service on its own loopback address: POST "/check" answers one scripted body
// (or nothing), HEAD and GET "/package.exe" serve one package, with or without byte ranges.
// Every connection carries one request and closes after the answer. Records each request.
class UpdateService : public BoxTcpEndpoint {
    Q_OBJECT
public:
    using Request = RecordedHttpRequest;

    UpdateService(const QHostAddress &address, quint16 port, QObject *parent = nullptr);
    ~UpdateService() override;

    QString checkUrl() const;
    QString packageUrl() const;

    void setCheckAnswer(const QByteArray &body) { m_checkAnswer = body; }
    // Misbehaviour: the check is never answered.
    void setCheckSilent(bool silent) { m_checkSilent = silent; }

    void setPackage(const QByteArray &bytes) { m_package = bytes; }
    // The HEAD answer's "Accept-Ranges" value; empty leaves the header out and GETs are
    // answered whole, whatever they ask for.
    void setAcceptRanges(const QByteArray &value) { m_acceptRanges = value; }
    // Without lengths neither the HEAD nor the GET answer says how long the package is;
    // the GET's body ends when the connection closes.
    void setSendLengths(bool send) { m_sendLengths = send; }
    // The next GET sends its body up to this offset of the package and then holds the
    // connection open without a further byte (-1: no hold).
    void setHoldAt(qint64 offset) { m_holdAt = offset; }
    // Every GET is answered with this status and body (0: the package as asked).
    void setGetStatus(int status, const QByteArray &body = QByteArray())
    {
        m_getStatus = status;
        m_getBody = body;
    }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsFor(const QByteArray &method) const;

signals:
    void requestReceived();

private:
    void accepted(QTcpSocket *socket) override;
    QByteArray answer(const Request &request, QTcpSocket *socket);
    QByteArray packageAnswer(const Request &request);

    QHostAddress m_address;
    quint16 m_port;
    QByteArray m_checkAnswer;
    bool m_checkSilent = false;
    QByteArray m_package;
    QByteArray m_acceptRanges = "bytes";
    bool m_sendLengths = true;
    qint64 m_holdAt = -1;
    int m_getStatus = 0;
    QByteArray m_getBody;
    QList<Request> m_requests;
};
