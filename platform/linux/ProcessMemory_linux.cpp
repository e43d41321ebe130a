#include "ProcessMemory.h"

#include <malloc.h>
#include <sys/prctl.h>

namespace corvane::platform {

namespace {
// glibc's own starting threshold; setting it explicitly is what keeps it from being raised.
constexpr int kLargeBlockBytes = 128 * 1024;
} // namespace

void avoidHugePages()
{
    // Refused only by kernels without the flag: the process then keeps its huge pages.
    prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
}

void returnLargeBlocksWhenFreed()
{
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

} // namespace corvane::platform
