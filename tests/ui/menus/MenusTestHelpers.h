#pragma once

#include "Settings.h"

#include <QLabel>
#include <QSettings>
#include <QString>
#include <QWidget>

// Small helpers of the popup tests: the settings file as the program leaves it, and the
// parts of a row that the presenter sees.
namespace menus_test {

inline QString storedSetting(const QString &key)
{
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(key).toString();
}

// Sets a key, or removes it when value is null.
inline void putSetting(const QString &key, const QString &value)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    if (value.isNull())
        settings.remove(key);
    else
        settings.setValue(key, value);
}

template <class T = QWidget>
T *child(const QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

inline QString rowText(const QWidget *row)
{
    return child<QLabel>(row, "label_text")->text();
}

inline bool showsCheckMark(const QWidget *row)
{
    return child<QLabel>(row, "label_icon")->styleSheet().contains(QLatin1String("icon_menu_select.png"));
}

} // namespace menus_test
