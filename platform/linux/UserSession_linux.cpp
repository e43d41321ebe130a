#include "UserSession.h"

#include <unistd.h>

namespace corvane::platform {

QString userSessionKey()
{
    return QString::number(getuid());
}

} // namespace corvane::platform
