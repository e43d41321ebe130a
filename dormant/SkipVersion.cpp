/*
 * Keeps one number in an INI file through a temporary QSettings for each call. Its destructor
 * writes a change back at the end of the statement, so the next read finds it.
 */
#include "SkipVersion.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString skipVersionFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Plovex.ini");
}

const QString kSkipVersionKey = QStringLiteral("Update/SkipVersionNumber");

} // namespace

int readSkipVersion()
{
    return QSettings(skipVersionFile(), QSettings::IniFormat).value(kSkipVersionKey, 0).toInt();
}

void writeSkipVersion(int version)
{
    QSettings(skipVersionFile(), QSettings::IniFormat).setValue(kSkipVersionKey, version);
}
