#pragma once

#include <QList>
#include <QString>

// Which programs hold a local TCP port, and ending a program: what the port-conflict dialog
// asks before it frees the ports of the mirror receiver.

namespace corvane::platform {

struct PortHolder {
    qint64 pid = -1; // -1 when no process visible to us owns the socket
    QString executableName; // the file name of the process's executable
};

// Every socket listening on the TCP port on this PC (IPv4 and IPv6), with the process that owns it.
QList<PortHolder> tcpPortListeners(quint16 port);

// The running processes whose executable file name is exactly this (case-sensitive).
QList<qint64> processesNamed(const QString &executableName);

// Asks the process to end and waits up to waitMs for it to be gone; true when it is.
bool terminateProcess(qint64 pid, int waitMs);

} // namespace corvane::platform
