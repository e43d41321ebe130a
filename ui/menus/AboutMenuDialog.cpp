/*
 * Builds a frameless, translucent dialog whose size, fonts and spinner are computed from the
 * current screen scale. The constructor does this once, and a resize of the desktop runs the same
 * steps again through rezieWindow. showDialog returns at once, since the dialog is modal by
 * attribute and not through a nested event loop. The close button reports signalCancelEvent while
 * the dialog is still visible, then hides it.
 */
#include "AboutMenuDialog.h"

#include "PixelFont.h"
#include "PopupFrame.h"
#include "Scale.h"
#include "ui_AboutMenuDialog.h"

#include <QDesktopWidget>

namespace {

const QString kVersionText = QStringLiteral("Version") + QStringLiteral("1.2.0310");
} // namespace

AboutMenuDialog::AboutMenuDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::AboutMenuDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowModal);
    PopupFrame::addDropShadow(m_ui->widget_main);
    const float s = float(Scale::factor());
    // The 16 is added after scaling and so stays 16 pixels at each scale: at factor 1.5 the dialog
    // is 469 by 433.
    resize(int(302 * s + 16), int(278 * s + 16));
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &AboutMenuDialog::rezieWindow);
    initSpinner(s);
    updateFonts(s);
}

AboutMenuDialog::~AboutMenuDialog()
{
    delete m_ui;
}

void AboutMenuDialog::showDialog()
{
    // This reject() emits no signalCancelEvent, so showing the dialog again is not reported as a
    // cancel.
    if (isVisible())
        reject();
    m_ui->label_version->setText(kVersionText);
    show();
}

void AboutMenuDialog::rezieWindow(int)
{
    const float s = float(Scale::factor());
    initSpinner(s);
    resize(int(302 * s + 16), int(278 * s + 16));
    updateFonts(s);
}

void AboutMenuDialog::on_btn_close_clicked()
{
    emit signalCancelEvent();
    reject();
}

void AboutMenuDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void AboutMenuDialog::initSpinner(float scale)
{
    m_ui->widget_loading->setLoadingType(7);
    m_ui->widget_loading->setFixedSize(int(18 * scale), int(18 * scale));
}

void AboutMenuDialog::updateFonts(float scale)
{
    // The fraction is cut off: at factor 1.25 the two sizes are 17 and 20 pixels.
    const int text14 = int(14 * scale);
    const int text16 = int(16 * scale);
    setPixelFont(m_ui->label_title, text14, QFont::Bold);
    setPixelFont(m_ui->label_name, text16, QFont::Bold);
    // The braced list needs a single element type, so the different widget classes are cast to
    // QWidget first.
    for (QWidget *widget : { static_cast<QWidget *>(m_ui->label_version), static_cast<QWidget *>(m_ui->btn_help),
                             static_cast<QWidget *>(m_ui->btn_policy), static_cast<QWidget *>(m_ui->label_no_need),
                             static_cast<QWidget *>(m_ui->label_update_available),
                             static_cast<QWidget *>(m_ui->label_success_tip),
                             static_cast<QWidget *>(m_ui->label_failed_tip) })
        setPixelFont(widget, text14, QFont::Normal);
    for (QWidget *widget : { m_ui->btn_update, m_ui->btn_cancel, m_ui->btn_retry })
        setPixelFont(widget, text16, QFont::Normal);
}
