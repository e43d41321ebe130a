/*
 * Sets the nice value to -5, which unprivileged callers are normally refused.
 */
#include "ProcessPriority.h"

#include <sys/resource.h>

namespace corvane::platform {

namespace {
const int kAboveNormalNice = -5;
}

bool raiseProcessPriority()
{
    return setpriority(PRIO_PROCESS, 0, kAboveNormalNice) == 0;
}

} // namespace corvane::platform
