#pragma once

#include <QString>

namespace corvane::platform {

// Text that tells this user apart from others on the machine: per-user keys of shared
// memory and local servers are built with it.
QString userSessionKey();

} // namespace corvane::platform
