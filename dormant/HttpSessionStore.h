#pragma once

#include "HttpSession.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QTimer>

class HttpCookie;
class HttpRequest;
class HttpResponse;
class QSettings;

// Cookie sessions for request handlers of the file sharing server: finds a client's
// session by its cookie, creates one on request, sets the cookie on the response and forgets
// sessions idle longer than "expirationTime". May be called from any connection thread.
//
// Settings (read through the creator's object): "cookieName" (default "sessionid", read once,
// for both reading and writing cookies), "expirationTime" (ms, default one hour), and the
// cookie's "cookiePath", "cookieComment", "cookieDomain", read at every cookie written.
class HttpSessionStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kScanIntervalMs = 60000;

    HttpSessionStore(QSettings *settings, QObject *parent);
    ~HttpSessionStore() override;

    // The id of the request's live session (the response's cookie first: a session created
    // while answering this request), or an empty byte string.
    QByteArray sessionIdFor(const HttpRequest &request, HttpResponse &response);
    HttpSession sessionFor(const HttpRequest &request, HttpResponse &response, bool allowCreate);
    HttpSession sessionById(const QByteArray &id);
    void dropSession(const HttpSession &session);

private slots:
    void sessionTimerEvent();

private:
    // Called with the mutex held (the settings object is shared by every caller).
    HttpCookie sessionCookie(const QByteArray &id) const;

    QMap<QByteArray, HttpSession> sessions;
    QSettings *settings;
    QTimer expiryTimer;
    QByteArray cookieName;
    int expirationTime;
    QMutex mutex;
};
