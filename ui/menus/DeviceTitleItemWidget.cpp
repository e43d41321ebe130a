/*
 * Shows a section heading whose text and spinner depend on its type. Construction and each desktop
 * resize go through applySizes, construction and each language change through applyTitleText, so
 * both stay right while the program runs.
 */
#include "DeviceTitleItemWidget.h"

#include "Scale.h"
#include "ui_DeviceTitleItemWidget.h"

#include <QDesktopWidget>
#include <QEvent>

DeviceTitleItemWidget::DeviceTitleItemWidget(QWidget *parent, int type)
    : QWidget(parent)
    , m_ui(new Ui::DeviceTitleItemWidget)
    , m_type(type)
{
    m_ui->setupUi(this);
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &DeviceTitleItemWidget::rezieWindow);
    applySizes();
    // Any type other than these two leaves the spinner and the title as the form made them.
    if (m_type == HistoryTitle)
        m_ui->widget_loading->hide();
    else if (m_type == AvailableTitle)
        m_ui->widget_loading->show();
    applyTitleText();
}

DeviceTitleItemWidget::~DeviceTitleItemWidget()
{
    delete m_ui;
}

void DeviceTitleItemWidget::rezieWindow(int)
{
    applySizes();
}

void DeviceTitleItemWidget::applySizes()
{
    m_ui->widget_loading->setLoadingType(1);
    m_ui->widget_loading->setFixedSize(Scale::size(18), Scale::size(18));
    setFixedSize(Scale::size(455), Scale::size(53));
    QFont font = m_ui->label_title->font();
    font.setPixelSize(Scale::size(16));
    font.setWeight(50);
    m_ui->label_title->setFont(font);
}

void DeviceTitleItemWidget::applyTitleText()
{
    if (m_type == HistoryTitle)
        m_ui->label_title->setText(tr("My devices"));
    else if (m_type == AvailableTitle)
        m_ui->label_title->setText(tr("Available devices"));
}

void DeviceTitleItemWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // Has to follow retranslateUi, which can put the form's own text back into the title.
        applyTitleText();
    }
    QWidget::changeEvent(event);
}
