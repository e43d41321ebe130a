#pragma once

#include "NetnsBroadcastLink.h"

#include <QProcess>
#include <QString>

// Gives the test's own network namespace what the main window counts as a network: a
// link with an address and the route to a gateway on it.
inline bool giveNamespaceANetwork(QString *error)
{
    if (!NetnsBroadcastLink::setUp(error))
        return false;
    QProcess ip;
    ip.start(QStringLiteral("ip"), { "route", "add", "default", "via", "127.100.0.2", "dev", "cvlink0" });
    if (!ip.waitForFinished(5000) || ip.exitCode() != 0) {
        *error = QStringLiteral("ip route add default: ") + QString::fromLocal8Bit(ip.readAllStandardError());
        return false;
    }
    return true;
}
