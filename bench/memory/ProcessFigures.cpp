/*
 * Gathers what one process holds from several places under /proc. The smaps mappings give the
 * anonymous memory and its split between the main heap and the arena heaps, status gives the
 * resident set, and the task and fd directories give threads and descriptors, with socket inodes
 * translated through a table built from the net files just before. A file that cannot be opened
 * adds nothing and raises no error. The reads follow one another, so the figures of a busy process
 * are not one atomic snapshot.
 */
#include "ProcessFigures.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <filesystem>

namespace {

// glibc reserves each heap of an arena other than the main one as 64 MiB of address space
// aligned to 64 MiB, the part in use readable and writable and the rest inaccessible.
constexpr quint64 kArenaHeapBytes = 64ull << 20;

// The end is exclusive: two mappings adjoin when the end of one equals the start of the next,
// which the arena search relies on.
struct Mapping {
    quint64 start = 0;
    quint64 end = 0;
    QString name;
    double anonymousKb = 0;
};

QList<Mapping> readMappings(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps").arg(pid));
    QList<Mapping> mappings;
    if (!file.open(QIODevice::ReadOnly))
        return mappings;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.isEmpty() || words[0].isEmpty())
            continue;
        // A header line starts with a hexadecimal range and opens a new mapping; the attribute
        // lines below it start with a key ending in a colon and belong to the mapping opened last.
        if (words[0].contains('-') && !words[0].endsWith(':')) {
            const QList<QByteArray> range = words[0].split('-');
            Mapping mapping;
            mapping.start = range.value(0).toULongLong(nullptr, 16);
            mapping.end = range.value(1).toULongLong(nullptr, 16);
            // Range, permissions, offset, device and inode come before the name, which may itself
            // contain spaces. Without a sixth word the mapping is unnamed.
            mapping.name = words.size() > 5 ? QString::fromUtf8(words.mid(5).join(' ')) : QString();
            mappings.append(mapping);
        } else if (words[0] == "Anonymous:" && !mappings.isEmpty() && words.size() > 1) {
            mappings.last().anonymousKb = words[1].toDouble();
        }
    }
    return mappings;
}

QString statusField(qint64 pid, const QByteArray &key)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return QString::fromLatin1(line.mid(key.size() + 1)).simplified().section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

// Socket inodes of the process's network namespace: "tcp :<remote port>" for a connection,
// "tcp listening :<port>", "udp :<local port>", "unix".
QHash<QString, QString> socketKinds(qint64 pid)
{
    QHash<QString, QString> kinds;
    for (const char *table : { "tcp", "tcp6", "udp", "udp6" }) {
        QFile file(QStringLiteral("/proc/%1/net/%2").arg(pid).arg(QLatin1String(table)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const bool tcp = QByteArray(table).startsWith("tcp");
        for (const QByteArray &line : file.readAll().split('\n').mid(1)) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 10)
                continue;
            // Ports are hexadecimal after the colon: 1F90 is 8080.
            const int localPort = int(words[1].split(':').value(1).toUInt(nullptr, 16));
            const int remotePort = int(words[2].split(':').value(1).toUInt(nullptr, 16));
            const QString inode = QString::fromLatin1(words[9]);
            if (!tcp)
                kinds[inode] = QStringLiteral("udp :%1").arg(localPort);
            else if (words[3] == "0A")
                kinds[inode] = QStringLiteral("tcp listening :%1").arg(localPort);
            else
                kinds[inode] = QStringLiteral("tcp :%1").arg(remotePort);
        }
    }
    return kinds;
}

} // namespace

ProcessFigures ProcessFigures::of(qint64 pid)
{
    ProcessFigures figures;
    const QList<Mapping> mappings = readMappings(pid);
    for (int i = 0; i < mappings.size(); ++i) {
        const Mapping &mapping = mappings[i];
        figures.anonymousMb += mapping.anonymousKb / 1024;
        if (mapping.name == QLatin1String("[heap]"))
            figures.mainHeapMb += mapping.anonymousKb / 1024;
        // The later parts of an arena heap start off the 64 MiB boundary, so although the outer
        // loop visits them for the total, they do not open a second heap.
        if (!mapping.name.isEmpty() || mapping.start % kArenaHeapBytes != 0)
            continue;
        // An arena heap: unnamed mappings that run on without a gap for exactly 64 MiB.
        double heapKb = 0;
        quint64 end = mapping.start;
        int j = i;
        // For example, 1 MiB in use and 63 MiB inaccessible make one full run. The size limit
        // stops it there, leaving an adjoining heap to its own turn of the outer loop.
        while (j < mappings.size() && mappings[j].start == end && mappings[j].name.isEmpty()
               && mappings[j].end - mapping.start <= kArenaHeapBytes) {
            heapKb += mappings[j].anonymousKb;
            end = mappings[j].end;
            ++j;
        }
        if (end - mapping.start == kArenaHeapBytes) {
            figures.arenaHeaps += 1;
            figures.arenaHeapsMb += heapKb / 1024;
        }
    }
    figures.rssMb = statusField(pid, "VmRSS").toDouble() / 1024;
    std::error_code error;
    for (std::filesystem::directory_iterator task(QStringLiteral("/proc/%1/task").arg(pid).toStdString(), error), end;
         !error && task != end; task.increment(error)) {
        QFile comm(QString::fromStdString((task->path() / "comm").string()));
        // A thread may end between the listing and this read; it is then missing from the counts
        // and the names alike.
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        // Linux keeps 15 characters of a thread name, exactly the length of this one, so it
        // arrives whole.
        if (name == QLatin1String("Thread (pooled)"))
            figures.pooledThreads += 1;
        else
            figures.threads += 1;
        figures.threadNames.append(name);
    }
    const QHash<QString, QString> sockets = socketKinds(pid);
    for (std::filesystem::directory_iterator fd(QStringLiteral("/proc/%1/fd").arg(pid).toStdString(), error), end;
         !error && fd != end; fd.increment(error)) {
        figures.descriptors += 1;
        std::error_code unreadable;
        // If the descriptor was closed since the listing, the target is empty instead of an
        // exception being thrown; the entry is still counted and listed, so both stay in step.
        const QString target = QString::fromStdString(std::filesystem::read_symlink(fd->path(), unreadable).string());
        if (target.startsWith(QLatin1String("socket:["))) {
            // "socket:[12345]" becomes "12345", the form of the table's keys.
            const QString inode = target.mid(8).chopped(1);
            figures.descriptorKinds.append(sockets.value(inode, QStringLiteral("unix socket")));
        } else {
            figures.descriptorKinds.append(target);
        }
    }
    return figures;
}
