#include "FFmpegThreads.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <QtGlobal>

int ffmpegSliceThreads()
{
    // av_cpu_count follows the process's CPU affinity (taskset, cgroups), unlike the count
    // of CPUs online: with more slice threads than usable CPUs every slice waits for the
    // others. Beyond four, the hand-offs cost more CPU than the shorter wall time is worth.
    constexpr int kMostSliceThreads = 4;
    return qBound(1, av_cpu_count(), kMostSliceThreads);
}
