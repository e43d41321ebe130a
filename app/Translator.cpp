#include "Translator.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QTranslator>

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
    // Installed for good; the application owns it and frees it when it ends.
    auto *translator = new QTranslator(QCoreApplication::instance());
    translator->load(QStringLiteral(":/res/res/") + QLatin1String(fileName));
    QCoreApplication::installTranslator(translator);
}
