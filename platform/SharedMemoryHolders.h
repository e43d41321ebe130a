#pragma once

#include <QString>

namespace corvane::platform {

// Whether the shared-memory block behind a QSharedMemory native key is still attached
// although every process the system names for it (its creator and the last one to attach
// or detach) has ended. The system may release a killed process's memory, and with it
// the process's attachments, a moment after the process itself is gone. False when there
// is no such block, when nothing is attached, or when a named process runs or cannot be
// seen from here.
bool isAttachedOnlyByEndedProcesses(const QString &nativeKey);

} // namespace corvane::platform
