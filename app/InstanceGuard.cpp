#include "InstanceGuard.h"

#include "StaleSharedMemory.h"
#include "UserSession.h"

#include <QSharedMemory>

int isAnotherInstanceRunning(const char *key)
{
    // Keyed per user: another user's copy on the same machine is no reason to refuse.
    static const QString userKey
        = QString::fromLatin1(key) + QLatin1Char('.') + corvane::platform::userSessionKey();
    static QSharedMemory guard(userKey);
    if (guard.isAttached())
        return -1;
    removeStaleSharedMemory(userKey);
    return guard.create(1, QSharedMemory::ReadWrite) ? 0 : -1;
}
