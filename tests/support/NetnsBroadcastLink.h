#pragma once

#include <QHostAddress>
#include <QString>

// A broadcast-capable link inside the test's own network namespace: a veth pair whose
// one end carries 127.100.0.1/24 (broadcast 127.100.0.255) and the route for the limited
// broadcast. Loopback alone has no broadcast address. Refuses to touch any namespace the
// test launcher did not create.
namespace NetnsBroadcastLink {

bool setUp(QString *error);
inline QHostAddress pcAddress() { return QHostAddress(QStringLiteral("127.100.0.1")); }
inline QHostAddress broadcastAddress() { return QHostAddress(QStringLiteral("127.100.0.255")); }

} // namespace NetnsBroadcastLink
