/*
 * Asks Qt for the path at every call, so the application name must be set first.
 */
#include "DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace corvane {

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool ensureDataFolder()
{
    return QDir().mkpath(dataFolder());
}

} // namespace corvane
