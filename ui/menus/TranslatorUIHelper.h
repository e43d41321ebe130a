#pragma once

#include <QObject>

// Carries the language chosen in the language popup to whoever listens (the main window
// installs the translation). One per process, never deleted.
class TranslatorUIHelper : public QObject {
    Q_OBJECT
public:
    static TranslatorUIHelper *instance();

    explicit TranslatorUIHelper(QObject *parent);

    void changeLanguage(int language);

signals:
    void signalLanguageChanged(int language);
};
