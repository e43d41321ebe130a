#pragma once

#include <QString>

// A shared-memory block outlives a process killed without cleanup on this system, and
// would then make every later start believe another instance runs. Attaching and
// detaching destroys such a block when no live process holds it; a held block stays.
// A killed process's attachments may outlast the process by a moment, until the system
// has released its memory: while only ended processes are named for the block, this
// waits for that release (at most a couple of seconds) before deciding.
void removeStaleSharedMemory(const QString &key);
