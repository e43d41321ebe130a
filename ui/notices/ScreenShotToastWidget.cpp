/*
 * Shows the result of a screenshot with a text and size that depend on the kind given at
 * construction. The constructor and retranslate both go through applyKind, while showFileSaved
 * changes only the text, remembers the name and shows the notice. The remembered name lets a
 * language change rebuild the sentence.
 */
#include "ScreenShotToastWidget.h"

#include "Scale.h"
#include "ui_ScreenShotToastWidget.h"

ScreenShotToastWidget::ScreenShotToastWidget(QWidget *parent, int kind)
    : AutoHideNotice(parent)
    , m_ui(new Ui::ScreenShotToastWidget)
    , m_kind(kind)
{
    m_ui->setupUi(this);
    // Until a file is saved the text names a sample of the names the preview gives.
    applyKind(QStringLiteral("2022-10-25-08-12-23.png"));
    setUpNotice(m_ui->label_info);
}

ScreenShotToastWidget::~ScreenShotToastWidget()
{
    delete m_ui;
}

QString ScreenShotToastWidget::text() const
{
    return m_ui->label_info->text();
}

void ScreenShotToastWidget::showFileSaved(const QString &fileName)
{
    m_savedFileName = fileName;
    m_ui->label_info->setText(fileSavedText(fileName));
    showToast();
}

QSize ScreenShotToastWidget::designSize() const
{
    switch (m_kind) {
    case FileSaved:
        return { 493, 36 };
    case Failed:
        return { 157, 36 };
    // An unknown kind gets an invalid size (-1, -1), and applyKind leaves its label text alone.
    default:
        return {};
    }
}

void ScreenShotToastWidget::retranslate()
{
    m_ui->retranslateUi(this);
    // retranslateUi can overwrite the label with the form's text, so the kind's text goes in after
    // it.
    applyKind(m_savedFileName);
}

void ScreenShotToastWidget::applyKind(const QString &fileName)
{
    applyDesignSize(Scale::factor());
    if (m_kind == FileSaved)
        m_ui->label_info->setText(fileSavedText(fileName));
    else if (m_kind == Failed)
        m_ui->label_info->setText(tr("Screenshot failed"));
}

QString ScreenShotToastWidget::fileSavedText(const QString &fileName) const
{
    return tr("Screenshot \"%1\" successfully saved to desktop").arg(fileName);
}
