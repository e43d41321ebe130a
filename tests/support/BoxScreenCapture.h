#pragma once

#include "BoxTcpEndpoint.h"

#include <QList>

// The box's own web server (TCP 8000) as far as the receiver screenshot uses it: records
// every request and answers each with the status and body it was given, whole, in pieces
// with pauses between them, or not at all.
class BoxScreenCapture : public BoxTcpEndpoint {
    Q_OBJECT
public:
    explicit BoxScreenCapture(const QHostAddress &boxAddress, QObject *parent = nullptr);

    void setAnswer(int status, const QByteArray &body);
    // The body goes out in pieces of pieceBytes, pauseMs apart (0: whole).
    void setPieces(int pieceBytes, int pauseMs);
    void setSilent(bool silent) { m_silent = silent; }
    // Answers without a length: the body ends only when closeConnections() closes the
    // connection, so the whole body can be in before the answer is over.
    void setWithoutLength(bool withoutLength) { m_withoutLength = withoutLength; }

    // The request head of every connection, up to its empty line.
    const QList<QByteArray> &requests() const { return m_requests; }

signals:
    void requestReceived();
    // The last piece of an answer was written.
    void answered();

private:
    void accepted(QTcpSocket *socket) override;
    void answer(QTcpSocket *socket);
    void writePieces(QTcpSocket *socket, const QByteArray &rest);

    QList<QByteArray> m_requests;
    int m_status = 200;
    QByteArray m_body;
    int m_pieceBytes = 0;
    int m_pauseMs = 0;
    bool m_silent = false;
    bool m_withoutLength = false;
};
