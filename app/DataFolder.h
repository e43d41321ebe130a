#pragma once

#include <QString>

namespace corvane {

// The per-user writable data folder of the application ("CorvaneCastClient"); it holds
// settings.ini, the log and the crash dumps.
QString dataFolder();

// Creates the whole data folder path when missing; false when it cannot be made.
bool ensureDataFolder();

} // namespace corvane
