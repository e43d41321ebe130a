#pragma once

#include "Settings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QString>
#include <QTranslator>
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

// Installs one of the bundle's translations ("en", "fr", "zh", "tw") while it lives; the
// widgets' language-change events are delivered before the constructor returns.
class Translation {
public:
    explicit Translation(const QString &language)
    {
        m_loaded = m_translator.load(QStringLiteral(":/res/res/%1.qm").arg(language));
        QCoreApplication::installTranslator(&m_translator);
        QCoreApplication::sendPostedEvents();
    }
    ~Translation()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::sendPostedEvents();
    }
    Translation(const Translation &) = delete;
    Translation &operator=(const Translation &) = delete;
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace menus_test
