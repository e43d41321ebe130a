#pragma once

#include <QString>

// Copies helper programs out of the resource bundle into the data folder. Nothing in
// the program calls these; the bundle holds no such programs.

// Data folder + "/driver/", created when missing.
QString driverFolderPath();
void saveRegistryPath(const QString &path);
void copyFileToLocal(const QString &name, bool force);
int installHelperPrograms();
// -1 when another instance holds the guard block, else 0.
int checkSingleInstance();
