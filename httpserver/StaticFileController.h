#pragma once

#include "HttpRequestHandler.h"

#include <QByteArray>
#include <QCache>
#include <QMutex>
#include <QString>

class QSettings;

// The request handler of the file sharing server: "/screencapture" gives a JPEG of the
// primary screen, a folder path a listing, any other path the file of that name in the
// data folder. Small files are kept in memory for a while.
class StaticFileController : public HttpRequestHandler {
    Q_OBJECT
public:
    // settings is the group "docroot" of the server's settings; it is read here only.
    explicit StaticFileController(QSettings *settings, QObject *parent = nullptr);
    ~StaticFileController() override;

    void service(HttpRequest &request, HttpResponse &response) override;

private:
    struct CacheEntry {
        QByteArray document;
        qint64 created = 0;
        QByteArray filename;
    };

    bool serveFromCache(const QByteArray &path, qint64 now, HttpResponse &response);
    void serveScreen(HttpResponse &response);
    void serveFolder(const QString &folder, HttpResponse &response);
    void serveFile(const QByteArray &path, const QString &fileName, qint64 now, HttpResponse &response);
    void setContentType(const QString &fileName, HttpResponse &response) const;
    void setCacheControl(HttpResponse &response) const;
    static void refuse(HttpResponse &response);

    QString m_encoding;
    QString m_docroot;
    int m_maxAge;
    int m_cacheTimeout;
    int m_maxCachedFileSize;
    QCache<QString, CacheEntry> m_cache;
    QMutex m_mutex;
};
