#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

// What this process holds now, read from /proc: threads, resident memory, and the
// resident peak since the last reset.
namespace processprobe {

// The names of this process's threads.
inline QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    return names;
}

// Threads of this process, without Qt's bus thread: once anything has used the session
// or system bus, that one stays for the life of the process.
inline int threadCount()
{
    const QStringList names = threadNames();
    return int(names.size() - names.count(QStringLiteral("QDBusConnection")));
}

inline qint64 statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline qint64 residentKiB() { return statusKiB("VmRSS"); }
inline qint64 peakResidentKiB() { return statusKiB("VmHWM"); }

// Makes the peak start again from what is resident now.
inline bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// TCP connections this network namespace has tried to open (refused ones included).
inline qint64 tcpActiveOpens()
{
    QFile snmp(QStringLiteral("/proc/net/snmp"));
    if (!snmp.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = snmp.readAll().split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines.at(i).startsWith("Tcp:") || !lines.at(i + 1).startsWith("Tcp:"))
            continue;
        const QList<QByteArray> names = lines.at(i).simplified().split(' ');
        const QList<QByteArray> values = lines.at(i + 1).simplified().split(' ');
        const int index = names.indexOf("ActiveOpens");
        return index > 0 ? values.value(index).toLongLong() : -1;
    }
    return -1;
}

} // namespace processprobe
