#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

class HttpConnectionHandler;
class HttpRequestHandler;
class QSettings;

// Connection handlers for reuse: hands out an idle one or makes a new one up to
// "maxThreads", and trims idle ones slowly towards "minThreads".
class HttpConnectionHandlerPool : public QObject {
    Q_OBJECT
public:
    HttpConnectionHandlerPool(QSettings *settings, HttpRequestHandler *requestHandler);
    ~HttpConnectionHandlerPool() override;

    // An idle handler, already marked busy, or null when all "maxThreads" are busy.
    HttpConnectionHandler *getConnectionHandler();
    int handlerCount();

public slots:
    void cleanup();

private:
    int setting(const char *key, int defaultValue) const;

    QSettings *m_settings;
    HttpRequestHandler *m_requestHandler;
    QList<HttpConnectionHandler *> m_pool;
    QTimer m_cleanupTimer;
    QMutex m_mutex;
};
