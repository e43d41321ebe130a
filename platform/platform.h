#pragma once

namespace corvane::platform {

// Name of the platform layer in use, for the start banner.
const char *name();

} // namespace corvane::platform
