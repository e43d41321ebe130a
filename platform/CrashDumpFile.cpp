/*
 * Reads a crash dump back strictly in the order of its layout: each step consumes the next line,
 * so a missing, reordered or malformed one makes the read fail. The output is filled along the
 * way, so after a failure it may hold part of a dump.
 */
#include "CrashDump.h"

#include <QFile>

namespace corvane::platform {

namespace {

// Reads "<word> <value>" and returns the value text.
bool field(QFile &file, const char *word, QByteArray *value)
{
    const QByteArray line = file.readLine(4096).trimmed();
    // The space belongs to the prefix: "stack 7ffd0000 8192" yields "7ffd0000 8192", while a line
    // with the word alone is refused.
    const QByteArray prefix = QByteArray(word) + ' ';
    if (!line.startsWith(prefix))
        return false;
    *value = line.mid(prefix.size());
    return true;
}

bool number(QFile &file, const char *word, qint64 *result, int base = 10)
{
    QByteArray value;
    bool ok = false;
    // Hexadecimal values are parsed as unsigned because an address with its top bit set exceeds
    // the signed range; the cast keeps the bits, and the caller casts back.
    if (field(file, word, &value))
        *result = base == 10 ? value.toLongLong(&ok) : qint64(value.toULongLong(&ok, base));
    return ok;
}

} // namespace

bool readCrashDump(const QString &path, CrashDump *dump)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.readLine(64).trimmed() != "CORVANE-CRASH-DUMP 1")
        return false;
    qint64 signal = 0, code = 0, address = 0, registerCount = 0;
    if (!number(file, "signal", &signal) || !number(file, "code", &code) || !number(file, "address", &address, 16)
        || !number(file, "pid", &dump->pid) || !number(file, "tid", &dump->tid)
        || !number(file, "registers", &registerCount) || registerCount < 0 || registerCount > 256)
        return false;
    dump->signal = int(signal);
    dump->code = int(code);
    dump->faultAddress = quint64(address);
    dump->registers.clear();
    for (qint64 i = 0; i < registerCount; ++i) {
        bool ok = false;
        dump->registers.append(file.readLine(64).trimmed().toULongLong(&ok, 16));
        if (!ok)
            return false;
    }
    QByteArray stackLine;
    if (!field(file, "stack", &stackLine))
        return false;
    const QList<QByteArray> stackFields = stackLine.split(' ');
    bool startOk = false, lengthOk = false;
    if (stackFields.size() != 2)
        return false;
    dump->stackStart = stackFields.at(0).toULongLong(&startOk, 16);
    const qint64 length = stackFields.at(1).toLongLong(&lengthOk);
    // A length beyond the file's size cannot be genuine and is refused before anything is read.
    if (!startOk || !lengthOk || length < 0 || length > file.size())
        return false;
    dump->stack = file.read(length);
    // The stack bytes may contain line feeds, so they are taken by length; the separator right
    // after them confirms that the length was right.
    if (dump->stack.size() != length || file.readLine(2) != "\n" || file.readLine(16).trimmed() != "maps")
        return false;
    dump->maps = file.readAll();
    return true;
}

} // namespace corvane::platform
