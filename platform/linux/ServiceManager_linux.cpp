/*
 * Asks systemd over the system D-Bus whether a service is installed and running. The unit is
 * loaded by name first, which yields the object path that the two property reads then use. Each of
 * these calls blocks for up to kCallTimeoutMs, so one query can take about three seconds.
 */
#include "ServiceManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace corvane::platform {

namespace {

const QString kSystemd = QStringLiteral("org.freedesktop.systemd1");
const int kCallTimeoutMs = 1000;

// One property of a unit, through the standard properties interface.
QString unitProperty(const QDBusConnection &bus, const QString &unitPath, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kSystemd, unitPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.systemd1.Unit") << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
    // An error reply, a timeout and an empty reply all become an empty string, which matches none
    // of the state names compared by the caller.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

} // namespace

ServiceState queryServiceState(const QString &serviceName)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qInfo("queryServiceState: no system service manager to ask about %s", qPrintable(serviceName));
        return ServiceState::NotInstalled;
    }
    // LoadUnit also finds units that systemd does not hold in memory, such as a stopped service;
    // GetUnit would fail for those. It can return a path even for a name without a unit file,
    // which is why LoadState is checked afterwards.
    QDBusMessage load = QDBusMessage::createMethodCall(kSystemd, QStringLiteral("/org/freedesktop/systemd1"),
                                                      QStringLiteral("org.freedesktop.systemd1.Manager"),
                                                      QStringLiteral("LoadUnit"));
    load << QString(serviceName + QStringLiteral(".service"));
    const QDBusMessage reply = bus.call(load, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qInfo("queryServiceState: the service manager did not answer about %s", qPrintable(serviceName));
        return ServiceState::NotInstalled;
    }
    const QString unitPath = reply.arguments().first().value<QDBusObjectPath>().path();
    if (unitProperty(bus, unitPath, QStringLiteral("LoadState")) != QLatin1String("loaded"))
        return ServiceState::NotInstalled;
    // A service that is still starting counts as running. Other states, among them "failed" and
    // "deactivating", count as stopped, and so does an ActiveState that could not be read.
    const QString active = unitProperty(bus, unitPath, QStringLiteral("ActiveState"));
    return active == QLatin1String("active") || active == QLatin1String("reloading")
            || active == QLatin1String("activating")
        ? ServiceState::Running
        : ServiceState::Stopped;
}

} // namespace corvane::platform
