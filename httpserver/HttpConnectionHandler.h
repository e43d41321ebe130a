#pragma once

#include <QThread>
#include <QtGlobal>

#include <atomic>

class HttpRequest;
class HttpRequestHandler;
class QSettings;
class QTcpSocket;
class QTimer;

// The platform's socket descriptor as it travels through a queued signal.
typedef qintptr tSocketDescriptor;

// One connection at a time, on a thread of its own with its own event loop: reads
// requests, lets the request handler answer them and keeps the connection open while
// the answers allow it. The pool hands it out again once the connection has ended.
class HttpConnectionHandler : public QThread {
    Q_OBJECT
public:
    HttpConnectionHandler(QSettings *settings, HttpRequestHandler *requestHandler);
    ~HttpConnectionHandler() override;

    bool isBusy() const { return m_busy; }
    void setBusy() { m_busy = true; }

public slots:
    void handleConnection(tSocketDescriptor socketDescriptor);

private slots:
    void readTimeout();
    void read();
    void disconnected();

protected:
    void run() override;

private:
    int readTimeoutMs() const;
    // Answers the complete current request; false when the connection is to be closed.
    bool answerRequest();
    void closeAfterAnswer();

    QSettings *m_settings;
    QTcpSocket *m_socket;
    QTimer *m_readTimer;
    HttpRequest *m_currentRequest = nullptr;
    HttpRequestHandler *m_requestHandler;
    std::atomic<bool> m_busy { false };
};
