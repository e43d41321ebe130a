#pragma once

#include <QString>

// Accessors of "settings.ini" in the data folder: one key each, opened and closed per
// call, nothing cached, so any thread may call them.

QString settingsFilePath();

int readUILanguage();
void saveClientName(const QString &name);
void saveExtendScreenEnable(int enable);
void saveSetting(const QString &key, const QString &value);
QString readClientName();
int isExtendScreenEnabled();
int readSettingVolume();
int readAspectRatio();
int isSoundEnabled();
int isVirtualAudioEnabled();
void saveVirtualAudioEnable(int enable);
int isInvateCastAutoAccept();
void saveInvateCastAutoAccept(int accept);

// Generic pair for keys owned by other subsystems; same convention.
QString readSetting(const QString &key, const QString &defaultValue = QString());

// Host (and port) of the crash-report endpoint, "crash_report_host"; empty by default,
// which means no report is posted (the crash files are still written).
QString readCrashReportHost();
