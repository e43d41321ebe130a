#include "SharedMemoryHolders.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace corvane::platform {

namespace {

// Qt's System V shared memory derives the block's key from its native key file with this
// project id.
const int kQtKeyProjectId = 'Q';

bool hasEnded(pid_t pid)
{
    // 0: the process belongs to a PID namespace this one cannot see.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

bool isAttachedOnlyByEndedProcesses(const QString &nativeKey)
{
    const key_t key = ::ftok(QFile::encodeName(nativeKey).constData(), kQtKeyProjectId);
    if (key == -1)
        return false;
    const int id = ::shmget(key, 0, 0);
    if (id == -1)
        return false;
    shmid_ds info {};
    if (::shmctl(id, IPC_STAT, &info) != 0)
        return false;
    return info.shm_nattch > 0 && hasEnded(info.shm_cpid) && hasEnded(info.shm_lpid);
}

} // namespace corvane::platform
