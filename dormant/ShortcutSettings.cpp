/*
 * Stores three hot keys through readSetting and saveSetting. The readers share one helper that
 * supplies the default, while the writers save the text as given. A reader and its writer must
 * name the same key.
 */
#include "ShortcutSettings.h"

#include "Settings.h"

namespace {

QString readShortcut(const QString &key, const QString &defaultKey)
{
    const QString stored = readSetting(key);
    // "NONE" is not empty, so a hot key that was switched off stays off. Writing an empty text
    // brings the default back at the next read.
    return stored.isEmpty() ? defaultKey : stored;
}

} // namespace

QString readCastShortcut()
{
    return readShortcut(QStringLiteral("/other/CastShortcut"), QStringLiteral("Ctrl+E"));
}

void writeCastShortcut(const QString &key)
{
    saveSetting(QStringLiteral("/other/CastShortcut"), key);
}

QString readPauseCastShortcut()
{
    return readShortcut(QStringLiteral("/other/PauseCastShortcut"), QStringLiteral("Ctrl+P"));
}

void writePauseCastShortcut(const QString &key)
{
    saveSetting(QStringLiteral("/other/PauseCastShortcut"), key);
}

QString readMuteShortcut()
{
    return readShortcut(QStringLiteral("/other/MuteShortcut"), QStringLiteral("Ctrl+Alt+M"));
}

void writeMuteShortcut(const QString &key)
{
    saveSetting(QStringLiteral("/other/MuteShortcut"), key);
}
