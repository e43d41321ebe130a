#include "StaleSharedMemory.h"

#include "SharedMemoryHolders.h"

#include <QDeadlineTimer>
#include <QSharedMemory>
#include <QThread>

namespace {

// Far longer than the release takes on a loaded machine (a few hundred milliseconds at
// most); reached only when a live process the system does not name holds the block.
const int kEndedHolderReleaseMs = 2000;
const int kReleasePollMs = 5;

} // namespace

void removeStaleSharedMemory(const QString &key)
{
    QSharedMemory probe(key);
    const QDeadlineTimer deadline(kEndedHolderReleaseMs);
    while (corvane::platform::isAttachedOnlyByEndedProcesses(probe.nativeKey()) && !deadline.hasExpired())
        QThread::msleep(kReleasePollMs);
    if (probe.attach())
        probe.detach();
}
