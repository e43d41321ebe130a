/*
 * Turns a row's type number into its caption and shows the checked state as a grey background. The
 * base class is handed the form's label and icon once the form is built, and the overrides here
 * supply what differs per row.
 */
#include "SettingsMenuChooseWidget.h"

#include "ui_SettingsMenuChooseWidget.h"

SettingsMenuChooseWidget::SettingsMenuChooseWidget(QWidget *parent)
    : MenuCheckRow(parent, QSize(190, 36))
    , m_ui(new Ui::SettingsMenuChooseWidget)
{
    m_ui->setupUi(this);
    setUpRow(m_ui->label_text, m_ui->label_icon);
}

SettingsMenuChooseWidget::~SettingsMenuChooseWidget()
{
    delete m_ui;
}

QString SettingsMenuChooseWidget::typeText(int type) const
{
    // A number outside 1 to 5 gives an empty caption.
    switch (type) {
    case 1:
        return tr("About");
    case 2:
        return tr("Device name");
    case 3:
        return tr("Language");
    case 4:
        return tr("Invitation");
    case 5:
        return tr("Virtual Audio Cable");
    default:
        return QString();
    }
}

void SettingsMenuChooseWidget::retranslateForm()
{
    m_ui->retranslateUi(this);
}

void SettingsMenuChooseWidget::applyCheckedLook(bool checked)
{
    m_ui->widget_main->setStyleSheet(
        checked ? QStringLiteral("QWidget#widget_main{background-color: rgba(0, 0, 0, 0.16);border-radius:4px;border:none;}")
                : QStringLiteral("QWidget#widget_main{background-color: rgb(255, 255, 255);border-radius:4px;border:none;}"));
    // The icon image depends on the type alone, so it is the same for checked and unchecked rows;
    // types 1 and 2 keep the form's icon.
    if (type() >= 3 && type() <= 5)
        m_ui->label_icon->setStyleSheet(QStringLiteral("border-image: url(:/res/res/vedizezuv/icon_btn_menu_select.png);"));
}
