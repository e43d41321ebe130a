#include "TranslatorUIHelper.h"

TranslatorUIHelper *TranslatorUIHelper::instance()
{
    // Created once even when first called from several threads at a time.
    static TranslatorUIHelper *const s_instance = new TranslatorUIHelper(nullptr);
    return s_instance;
}

TranslatorUIHelper::TranslatorUIHelper(QObject *parent)
    : QObject(parent)
{
}

void TranslatorUIHelper::changeLanguage(int language)
{
    emit signalLanguageChanged(language);
}
