#pragma once

#include <QString>

// A shared-memory block outlives a process killed without cleanup on this system, and
// would then make every later start believe another instance runs. Attaching and
// detaching destroys such a block when no live process holds it; a held block stays.
void removeStaleSharedMemory(const QString &key);
