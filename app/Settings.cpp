/*
 * Reads and writes single keys of one INI file, through a QSettings object that lives for one
 * call. The named accessors only bind a key and a default to readInt(), readSetting() or write(),
 * so the reader and the writer of a value must spell its key alike. Numbers are read back by way
 * of text.
 */
#include "Settings.h"

#include "DataFolder.h"

#include <QSettings>

#include <memory>

QString settingsFilePath()
{
    return corvane::dataFolder() + QStringLiteral("/settings.ini");
}

namespace {

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(settingsFilePath(), QSettings::IniFormat);
}

// The default applies only when the key is missing. A stored text that is not a number gives 0
// from toInt(): "UILanguage=abc" reads as 0, not as the default 1.
int readInt(const QString &key, const QString &defaultValue)
{
    return openSettings()->value(key, defaultValue).toString().toInt();
}

// A write rewrites the whole file and flushes it and its lock file to the disk; a value that
// already stands there (several are written at every start) is left as it is.
void write(const QString &key, const QVariant &value)
{
    auto settings = openSettings();
    // The contains() test keeps a missing key from passing for a stored empty value, so the first
    // write of an empty text still creates the key.
    if (settings->contains(key) && settings->value(key) == value)
        return;
    settings->setValue(key, value);
    settings->sync();
}

} // namespace

int readUILanguage()
{
    return readInt(QStringLiteral("UILanguage"), QStringLiteral("1"));
}

void saveClientName(const QString &name)
{
    write(QStringLiteral("client_name"), name);
}

void saveExtendScreenEnable(int enable)
{
    write(QStringLiteral("extend_screen_enable"), enable);
}

void saveSetting(const QString &key, const QString &value)
{
    write(key, value);
}

QString readSetting(const QString &key, const QString &defaultValue)
{
    return openSettings()->value(key, defaultValue).toString();
}

QString readClientName()
{
    return readSetting(QStringLiteral("client_name"));
}

int isExtendScreenEnabled()
{
    return readInt(QStringLiteral("extend_screen_enable"), QStringLiteral("0"));
}

int readSettingVolume()
{
    // QSettings drops the leading slash and treats the rest as a path, so this is the key "volume"
    // in the group "other".
    return readInt(QStringLiteral("/other/volume"), QStringLiteral("100"));
}

int readAspectRatio()
{
    return readInt(QStringLiteral("AspectRatio"), QStringLiteral("0"));
}

int isSoundEnabled()
{
    return readInt(QStringLiteral("sound_enable"), QStringLiteral("1"));
}

int isVirtualAudioEnabled()
{
    return readInt(QStringLiteral("virtual_audio_enable"), QStringLiteral("0"));
}

void saveVirtualAudioEnable(int enable)
{
    write(QStringLiteral("virtual_audio_enable"), enable);
}

int isInvateCastAutoAccept()
{
    return readInt(QStringLiteral("invate_cast_auto_accept"), QStringLiteral("1"));
}

void saveInvateCastAutoAccept(int accept)
{
    write(QStringLiteral("invate_cast_auto_accept"), accept);
}

QString readCrashReportHost()
{
    return readSetting(QStringLiteral("crash_report_host"));
}
