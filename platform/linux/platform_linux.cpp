/*
 * Supplies the layer name that the Linux build reports.
 */
#include "platform.h"

namespace corvane::platform {

const char *name()
{
    return "linux-x11";
}

} // namespace corvane::platform
