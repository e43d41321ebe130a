/*
 * Keeps one interface translator installed on the application and exchanges it when the language
 * changes. Start-up takes the language number from the settings, while a switch at run time checks
 * its range first. Both end in install(), which needs an existing application object as the
 * translator's parent.
 */
#include "Translator.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace {

// The one interface translation in force; the application owns it.
QPointer<QTranslator> &installedTranslator()
{
    // Becomes null by itself when the application deletes its child, so install() does not touch a
    // translator that is already gone.
    static QPointer<QTranslator> translator;
    return translator;
}

void install(const char *fileName)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    translator->load(QStringLiteral(":/res/res/") + QLatin1String(fileName));
    QPointer<QTranslator> &installed = installedTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator;
    QCoreApplication::installTranslator(translator);
}

} // namespace

const char *translationFileName(int language)
{
    switch (language) {
    case 2:
        return "fr.qm";
    case 3:
        return "zh.qm";
    case 4:
        return "tw.qm";
    default:
        return "en.qm";
    }
}

void loadTranslator()
{
    const char *fileName = translationFileName(readUILanguage());
    qDebug("load %s", fileName);
    install(fileName);
}

bool switchTranslator(int language)
{
    if (language < 1 || language > 4)
        return false;
    install(translationFileName(language));
    return true;
}
