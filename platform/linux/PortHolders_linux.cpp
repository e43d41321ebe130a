#include "PortHolders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

// The kernel's socket tables (/proc/net/tcp and tcp6) give the listening sockets of a port and
// their inode numbers; a process's open descriptors (/proc/<pid>/fd) name the socket inodes it
// holds, and /proc/<pid>/exe its executable (the short command name is cut at 15 characters).

namespace corvane::platform {

namespace {

constexpr const char *kListenState = "0A";

// Inodes of the sockets that listen on the port, from one table ("sl local rem st ... inode").
void listeningInodes(const QString &table, quint16 port, QSet<QString> *inodes)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    file.readLine(); // the heading
    const QString portHex = QString::asprintf("%04X", port);
    while (!file.atEnd()) {
        const QStringList fields = QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 10)
            continue;
        const QString local = fields.at(1);
        if (local.section(QLatin1Char(':'), -1).compare(portHex, Qt::CaseInsensitive) == 0
            && fields.at(3) == QLatin1String(kListenState))
            inodes->insert(fields.at(9));
    }
}

QStringList processIds()
{
    QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    pids.erase(std::remove_if(pids.begin(), pids.end(), [](const QString &entry) {
        bool number = false;
        entry.toLongLong(&number);
        return !number;
    }), pids.end());
    return pids;
}

QString executableName(const QString &pid)
{
    QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (target.endsWith(QLatin1String(" (deleted)")))
        target.chop(10);
    return QFileInfo(target).fileName();
}

// A process that has ended but was not yet collected by its parent counts as gone.
bool isGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int end = text.lastIndexOf(')');
    return end < 0 || text.mid(end + 2, 1) == "Z";
}

} // namespace

QList<PortHolder> tcpPortListeners(quint16 port)
{
    QSet<QString> inodes;
    listeningInodes(QStringLiteral("/proc/net/tcp"), port, &inodes);
    listeningInodes(QStringLiteral("/proc/net/tcp6"), port, &inodes);
    QList<PortHolder> holders;
    for (const QString &pid : processIds()) {
        if (inodes.isEmpty())
            break;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fds.filePath(fd));
            const QString inode = QFileInfo(target).fileName().section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
            if (!target.contains(QLatin1String("socket:[")) || !inodes.remove(inode))
                continue;
            holders.append(PortHolder { pid.toLongLong(), executableName(pid) });
        }
    }
    // Sockets whose process we may not look into still hold the port.
    for (int i = 0; i < inodes.size(); ++i)
        holders.append(PortHolder {});
    return holders;
}

QList<qint64> processesNamed(const QString &name)
{
    QList<qint64> found;
    for (const QString &pid : processIds()) {
        if (executableName(pid) == name)
            found.append(pid.toLongLong());
    }
    return found;
}

bool terminateProcess(qint64 pid, int waitMs)
{
    if (pid <= 0 || ::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    QDeadlineTimer deadline(waitMs);
    while (!isGone(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace corvane::platform
