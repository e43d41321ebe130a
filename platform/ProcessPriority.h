#pragma once

namespace corvane::platform {

// Raises the whole process a step above normal scheduling priority. False when the
// system refuses (an ordinary user may not lower its nice value); the caller goes on.
bool raiseProcessPriority();

} // namespace corvane::platform
