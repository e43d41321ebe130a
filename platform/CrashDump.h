#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

namespace corvane::platform {

// What a crashed process leaves behind for its reporter: written by the signal handler
// with async-signal-safe calls only, read back by the reporter process.
//
// File layout (text lines, then raw bytes):
//   "CORVANE-CRASH-DUMP 1"
//   "signal <dec>", "code <dec>", "address <hex>", "pid <dec>", "tid <dec>"
//   "registers <count>" then one "<hex>" line each, in DWARF order (x86-64: rax rdx rcx
//   rbx rsi rdi rbp rsp r8..r15 rip)
//   "stack <hex start> <dec length>" then that many raw bytes and a line feed
//   "maps" then the rest of the file: /proc/self/maps of the crashed process
struct CrashDump {
    int signal = 0;
    int code = 0;
    quint64 faultAddress = 0;
    qint64 pid = 0;
    qint64 tid = 0;
    QVector<quint64> registers;
    quint64 stackStart = 0;
    QByteArray stack;
    QByteArray maps;
};

bool readCrashDump(const QString &path, CrashDump *dump);

// One frame of the crashed thread, innermost first; "N/A" where nothing is known.
struct CrashFrame {
    QString module = QStringLiteral("N/A");
    QString function = QStringLiteral("N/A");
    QString file = QStringLiteral("N/A");
    QString line = QStringLiteral("N/A");
};

// Unwinds the crashed thread from the dump's registers and stack copy, naming each
// frame from the modules listed in its maps.
QList<CrashFrame> crashStack(const CrashDump &dump);

// Installs handlers for the fatal signals, running on an alternate stack so that a
// stack overflow is reported too. On a crash the handler writes a dump into the dump
// folder as "Corvane Cast_<local time>.dmp", starts this program again with the
// arguments reporterArgument and the dump path, waits for that reporter and lets the
// process die of the signal.
void installCrashHandlers(const char *reporterArgument);

// Where dumps go, and the offset of local time from UTC for their names. Until this is
// set a crash leaves no dump.
void setCrashDumpFolder(const QByteArray &folder, int utcOffsetSeconds);

} // namespace corvane::platform
