/*
 * Judges an update address by its scheme and host alone, without any network access.
 */
#include "UpdateAddress.h"

#include <QHostAddress>
#include <QUrl>

bool isAcceptedUpdateUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}
