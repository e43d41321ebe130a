#include "ProcessMemory.h"

#include <sys/prctl.h>

namespace corvane::platform {

void avoidHugePages()
{
    // Refused only by kernels without the flag: the process then keeps its huge pages.
    prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
}

} // namespace corvane::platform
