/*
 * Builds a veth pair with a broadcast address by running the ip tool and writing two sysctls.
 * setUp chains its steps with &&, so the first failure ends the chain and its text reaches the
 * caller through error. Steps already done are not undone.
 */
#include "NetnsBroadcastLink.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace NetnsBroadcastLink {

namespace {

bool run(const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    // waitForFinished is false both when ip cannot be started and when it runs past 5 seconds; in
    // either case stderr, and so the message's tail, may be empty.
    if (!process.waitForFinished(5000) || process.exitCode() != 0) {
        *error = QStringLiteral("ip ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

bool writeSysctl(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("1") != 1) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

} // namespace

bool setUp(QString *error)
{
    // Checked before the first command, since everything below changes the network configuration
    // of whatever namespace the process runs in.
    if (qgetenv("CORVANE_IN_NETNS") != "1") {
        *error = QStringLiteral("not inside the test's own network namespace");
        return false;
    }
    // 127/8 on a non-loopback link needs route_localnet, or the looped-back broadcast is
    // dropped as a martian.
    return run({ "link", "add", "cvlink0", "type", "veth", "peer", "name", "cvlink1" }, error)
        && writeSysctl(QStringLiteral("/proc/sys/net/ipv4/conf/all/route_localnet"), error)
        && writeSysctl(QStringLiteral("/proc/sys/net/ipv4/conf/cvlink0/route_localnet"), error)
        && run({ "addr", "add", "127.100.0.1/24", "brd", "+", "dev", "cvlink0" }, error)
        && run({ "link", "set", "cvlink0", "up" }, error) && run({ "link", "set", "cvlink1", "up" }, error)
        && run({ "route", "add", "255.255.255.255/32", "dev", "cvlink0" }, error);
}

} // namespace NetnsBroadcastLink
