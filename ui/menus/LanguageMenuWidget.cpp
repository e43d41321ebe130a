/*
 * Numbers four language rows, marks the one that matches the setting, and on a click reports the
 * number and clears the other rows. The choice is not stored here.
 */
#include "LanguageMenuWidget.h"

#include "LanguageMenuChooseWidget.h"
#include "Settings.h"
#include "ui_LanguageMenuWidget.h"

LanguageMenuWidget::LanguageMenuWidget(QWidget *parent)
    : MenuPopup(parent, QSize(120, 152))
    , m_ui(new Ui::LanguageMenuWidget)
{
    m_ui->setupUi(this);
    setUpFrame(m_ui->widget_main);

    const QList<LanguageMenuChooseWidget *> languages = rows();
    // The type comes from the place in rows(): the third row has i = 2 and gets type 3.
    for (int i = 0; i < languages.size(); ++i)
        languages[i]->setType(i + 1);
    // A setting outside 1 to 4 marks no row; the first click marks one.
    const int current = readUILanguage();
    if (current >= 1 && current <= languages.size()) {
        for (LanguageMenuChooseWidget *row : languages)
            row->setChecked(row->type() == current);
    }
    for (LanguageMenuChooseWidget *row : languages)
        connect(row, &MenuCheckRow::checked, this, &LanguageMenuWidget::slotChecked);
}

LanguageMenuWidget::~LanguageMenuWidget()
{
    delete m_ui;
}

void LanguageMenuWidget::slotChecked(int language)
{
    // Listeners (the settings popup, then the notifier and the main window) act first.
    emit signalLanguageMenuWidgetClicked(language);
    if (language < 1 || language > 4)
        return;
    // The clicked row checked itself before it reported, so it is left alone.
    for (LanguageMenuChooseWidget *row : rows()) {
        if (row->type() != language)
            row->setChecked(false);
    }
}

// The order is the numbering of the languages; swapping two entries would make their rows report
// each other's number.
QList<LanguageMenuChooseWidget *> LanguageMenuWidget::rows() const
{
    return { m_ui->widget_english, m_ui->widget_french, m_ui->widget_chinese_simplified,
             m_ui->widget_chinese_traditional };
}
