/*
 * Places helper programs from the resource path in a driver folder below the data folder and
 * stores that folder's path in the user's settings. Without force, a copy that is already there is
 * kept, whatever its content.
 */
#include "HelperPrograms.h"

#include "DataFolder.h"
#include "InstanceGuard.h"
#include "QsLog.h"

#include <QDir>
#include <QFile>
#include <QSettings>

QString driverFolderPath()
{
    const QString path = corvane::dataFolder() + QStringLiteral("/driver/");
    QDir().mkpath(path);
    return path;
}

void saveRegistryPath(const QString &path)
{
    // On Windows the native format is the registry, and the user scope needs no administrator
    // rights.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("CorvaneCast"));
    settings.setValue(QStringLiteral("path"), path);
}

void copyFileToLocal(const QString &name, bool force)
{
    QLOG_DEBUG() << "copyFileToLocal"
                 << " filename " << name;
    const QString source = QStringLiteral(":/res/exe/") + name;
    const QString target = driverFolderPath() + QLatin1Char('/') + name;
    if (QFile::exists(target) && !force)
        return;
    // Writable for its user alone: a helper program that others may rewrite would run their code.
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
        | QFile::WriteUser | QFile::ExeUser;
    // A read-only file cannot be removed on Windows, so the old copy is made writable first.
    QFile::setPermissions(target, writable);
    const bool removed = QFile::remove(target);
    QLOG_DEBUG() << "Remove file " << name << " " << removed;
    const bool copied = QFile::copy(source, target);
    QLOG_DEBUG() << "Update file " << name << " " << copied;
    // QFile::copy() takes over the permissions of the source, and Qt resources are read-only, so
    // they are set again on the new file.
    QFile::setPermissions(target, writable);
}

int installHelperPrograms()
{
    saveRegistryPath(driverFolderPath());
    copyFileToLocal(QStringLiteral("DravixDriverInstall.exe"), false);
    copyFileToLocal(QStringLiteral("RemoteControlService.exe"), false);
    return 0;
}

int checkSingleInstance()
{
    return isAnotherInstanceRunning("com.plovex.pc") < 0 ? -1 : 0;
}
