/*
 * Gives the shared check row its form, its size and the language names; marking and clicks are
 * handled in MenuCheckRow.
 */
#include "LanguageMenuChooseWidget.h"

#include "ui_LanguageMenuChooseWidget.h"

LanguageMenuChooseWidget::LanguageMenuChooseWidget(QWidget *parent)
    : MenuCheckRow(parent, QSize(112, 36))
    , m_ui(new Ui::LanguageMenuChooseWidget)
{
    m_ui->setupUi(this);
    setUpRow(m_ui->label_text, m_ui->label_icon);
}

LanguageMenuChooseWidget::~LanguageMenuChooseWidget()
{
    delete m_ui;
}

QString LanguageMenuChooseWidget::typeText(int type) const
{
    switch (type) {
    case 1:
        return tr("English");
    case 2:
        return tr("French");
    case 3:
        // This is a key for the translation files: with no translation loaded, tr returns it
        // unchanged and the row shows it.
        return tr("Ch_simp");
    case 4:
        return tr("Ch_trad");
    default:
        return QString();
    }
}

void LanguageMenuChooseWidget::retranslateForm()
{
    m_ui->retranslateUi(this);
}
