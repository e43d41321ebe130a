/*
 * Works as an on/off switch within the menu: a left press shades the row, and the release flips
 * the checked state and then reports the row's type. Shading shows only the press, while the on
 * state is left to the base class to draw.
 */
#include "SettingsMenuChooseWidget1.h"

#include "ui_SettingsMenuChooseWidget1.h"

#include <QMouseEvent>

namespace {

const QString kPlain = QStringLiteral("QWidget#widget_main{background-color: rgb(255, 255, 255);border-radius:4px;border:none;}");
const QString kPressed = QStringLiteral("QWidget#widget_main{background-color: rgba(0, 0, 0, 0.16);border-radius:4px;border:none;}");

} // namespace

SettingsMenuChooseWidget1::SettingsMenuChooseWidget1(QWidget *parent)
    : MenuCheckRow(parent, QSize(190, 36))
    , m_ui(new Ui::SettingsMenuChooseWidget1)
{
    m_ui->setupUi(this);
    setUpRow(m_ui->label_text, m_ui->label_icon);
}

SettingsMenuChooseWidget1::~SettingsMenuChooseWidget1()
{
    delete m_ui;
}

QString SettingsMenuChooseWidget1::typeText(int type) const
{
    return type == 5 ? tr("Virtual Audio Cable") : QString();
}

void SettingsMenuChooseWidget1::retranslateForm()
{
    m_ui->retranslateUi(this);
}

void SettingsMenuChooseWidget1::applyCheckedLook(bool checked)
{
    // The background goes back to plain for both states, since grey here means "held down" and not
    // "on".
    m_ui->widget_main->setStyleSheet(kPlain);
    MenuCheckRow::applyCheckedLook(checked);
}

void SettingsMenuChooseWidget1::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_ui->widget_main->setStyleSheet(kPressed);
    QWidget::mousePressEvent(event);
}

void SettingsMenuChooseWidget1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Flipped before the signal, because SettingsMenuWidget::slotChecked reads isChecked() to
        // learn the new state.
        setChecked(!isChecked());
        emit checked(type());
    }
    QWidget::mouseReleaseEvent(event);
}
