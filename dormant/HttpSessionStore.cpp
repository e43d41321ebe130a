/*
 * Maps ids to session handles under one mutex. sessionFor() resolves the request's cookie through
 * sessionIdFor(), then renews the session found or creates one, and a timer drops idle entries.
 * Handles given out share the record with the map, so a session dropped here stays usable for a
 * handler that still holds it.
 */
#include "HttpSessionStore.h"

#include "HttpCookie.h"
#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QSettings>

HttpSessionStore::HttpSessionStore(QSettings *settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
{
    cookieName = settings->value(QStringLiteral("cookieName"), QStringLiteral("sessionid")).toByteArray();
    expirationTime = settings->value(QStringLiteral("expirationTime"), 3600000).toInt();
    connect(&expiryTimer, &QTimer::timeout, this, &HttpSessionStore::sessionTimerEvent);
    // Expiry is noticed at a scan, so with the defaults an idle session can stay for up to about
    // 61 minutes. The timer needs a running event loop in the store's thread.
    expiryTimer.start(kScanIntervalMs);
    qDebug("HttpSessionStore: Sessions expire after %i milliseconds", expirationTime);
}

HttpSessionStore::~HttpSessionStore()
{
    expiryTimer.stop();
}

QByteArray HttpSessionStore::sessionIdFor(const HttpRequest &request, HttpResponse &response)
{
    QMutexLocker lock(&mutex);
    QByteArray id = response.getCookies().value(cookieName).getValue();
    if (id.isEmpty())
        id = request.getCookie(cookieName);
    // Only ids in the map count, so an expired or made-up id is treated like no cookie.
    if (!id.isEmpty() && !sessions.contains(id)) {
        qDebug("HttpSessionStore: received invalid session cookie with ID %s", id.constData());
        id.clear();
    }
    return id;
}

HttpSession HttpSessionStore::sessionFor(const HttpRequest &request, HttpResponse &response, bool allowCreate)
{
    // Must come before the lock below: sessionIdFor() takes the same non-recursive mutex. The
    // session may be dropped between the two locks, in which case the lookup gives a blank handle
    // and the code goes on to creation.
    const QByteArray id = sessionIdFor(request, response);
    QMutexLocker lock(&mutex);
    if (!id.isEmpty()) {
        HttpSession session = sessions.value(id);
        if (!session.isBlank()) {
            response.setCookie(sessionCookie(id));
            // The local handle keeps the record alive, and touch() takes the record's own lock.
            lock.unlock();
            session.touch();
            return session;
        }
    }
    if (!allowCreate)
        return HttpSession();
    HttpSession session(true);
    qDebug("HttpSessionStore: new session created"); // a live id never goes to the log
    sessions.insert(session.sessionId(), session);
    response.setCookie(sessionCookie(session.sessionId()));
    return session;
}

HttpSession HttpSessionStore::sessionById(const QByteArray &id)
{
    QMutexLocker lock(&mutex);
    // An unknown id gives a blank handle, on which touch() does nothing.
    HttpSession session = sessions.value(id);
    session.touch();
    return session;
}

void HttpSessionStore::dropSession(const HttpSession &session)
{
    QMutexLocker lock(&mutex);
    sessions.remove(session.sessionId());
}

void HttpSessionStore::sessionTimerEvent()
{
    QMutexLocker lock(&mutex);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = sessions.begin(); it != sessions.end();) {
        const HttpSession session = it.value();
        // Idle for exactly the expiration time still counts as live. erase() returns the next
        // entry, so the loop advances by hand.
        if (now - session.lastUsedTime() > expirationTime) {
            qDebug("HttpSessionStore: session %s expired", it.key().constData());
            it = sessions.erase(it);
        } else {
            ++it;
        }
    }
}

HttpCookie HttpSessionStore::sessionCookie(const QByteArray &id) const
{
    // The name is the one every lookup uses: a cookie under a name renamed since would
    // never be read back.
    return HttpCookie(cookieName, id, expirationTime / 1000,
        settings->value(QStringLiteral("cookiePath")).toByteArray(),
        settings->value(QStringLiteral("cookieComment")).toByteArray(),
        settings->value(QStringLiteral("cookieDomain")).toByteArray());
}
