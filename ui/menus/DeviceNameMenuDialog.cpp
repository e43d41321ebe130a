/*
 * Lets the user edit the stored client name in a small modal dialog. The field is filled from
 * readClientName, and the save button or Return writes it back with saveClientName; signals tell
 * the owner whether the edit was saved or cancelled. An event filter follows the field's focus:
 * gaining it switches to the editing look, losing it brings back the resting look and refills an
 * empty field. Size and fonts follow the screen scale and are set again when the desktop is
 * resized.
 */
#include "DeviceNameMenuDialog.h"

#include "CachedDropShadowEffect.h"
#include "PixelFont.h"
#include "Scale.h"
#include "Settings.h"
#include "ui_DeviceNameMenuDialog.h"

#include <QDesktopWidget>
#include <QKeyEvent>

namespace {

// The grid margin around the card: room for the shadow, in pixels at every scale.
constexpr int kShadowMargin = 8;
constexpr int kMaxNameLength = 16;
} // namespace

DeviceNameMenuDialog::DeviceNameMenuDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DeviceNameMenuDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);

    auto *shadow = new CachedDropShadowEffect(m_ui->widget_main);
    // Without an offset the shadow spreads evenly into the margin that applySize adds on each
    // side.
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(197, 196, 196));
    shadow->setBlurRadius(8);
    // The widget takes ownership of the effect, so the destructor has nothing to free for it.
    m_ui->widget_main->setGraphicsEffect(shadow);

    m_ui->lineEdit_name->installEventFilter(this);
    applySize();
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &DeviceNameMenuDialog::rezieWindow);
    // The limit holds for setText too, so a longer stored name is shown cut to its first 16
    // characters.
    m_ui->lineEdit_name->setMaxLength(kMaxNameLength);
    m_ui->lineEdit_name->setText(readClientName());
    applyFonts();
}

DeviceNameMenuDialog::~DeviceNameMenuDialog()
{
    delete m_ui;
}

void DeviceNameMenuDialog::rezieWindow(int)
{
    applySize();
    applyFonts();
}

void DeviceNameMenuDialog::on_btn_op_cancel_clicked()
{
    // Here the owner hears of the cancel after the dialog is hidden; the close button emits the
    // same signal while it is still visible.
    reject();
    emit signalCancelEditEvent();
}

void DeviceNameMenuDialog::on_btn_op_save_clicked()
{
    saveClientName(m_ui->lineEdit_name->text());
    accept();
    emit signalSaveEditEvent();
}

void DeviceNameMenuDialog::on_btn_close_clicked()
{
    emit signalCancelEditEvent();
    reject();
}

// QDialog's own handler is not called, since it would close the dialog on Escape.
void DeviceNameMenuDialog::keyPressEvent(QKeyEvent *event)
{
    // Return saves without closing (the settings popup closes the dialog); every other
    // key, Escape included, leaves the dialog as it is.
    if (event->key() == Qt::Key_Return && m_ui->lineEdit_name->hasFocus()) {
        saveClientName(m_ui->lineEdit_name->text());
        emit signalSaveEditEvent();
    }
}

void DeviceNameMenuDialog::mousePressEvent(QMouseEvent *)
{
    // A click beside the field ends the editing: the FocusOut this causes runs the second branch
    // of eventFilter.
    if (m_ui->lineEdit_name->hasFocus())
        m_ui->lineEdit_name->clearFocus();
}

bool DeviceNameMenuDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->lineEdit_name) {
        if (event->type() == QEvent::FocusIn) {
            applyFieldLook(FieldLook::Editing);
        } else if (event->type() == QEvent::FocusOut) {
            // Only an emptied field goes back to the stored name; other unsaved text stays as
            // typed.
            if (m_ui->lineEdit_name->text().isEmpty())
                m_ui->lineEdit_name->setText(readClientName());
            applyFieldLook(FieldLook::Resting);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DeviceNameMenuDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void DeviceNameMenuDialog::applyFieldLook(FieldLook look)
{
    if (look == FieldLook::Editing) {
        // Each sheet names its widget, so its colours and borders do not spread to child widgets.
        m_ui->widget_lineedit->setStyleSheet(
            QStringLiteral("QWidget#widget_lineedit{background-color: rgba(0, 133, 255, 0.1);border-radius:8px;}"));
        m_ui->lineEdit_name->setStyleSheet(
            QStringLiteral("QLineEdit#lineEdit_name{background-color: rgb(255,255,255);border-radius:8px;"
                           "border:1px solid rgb(0,133,255);color: rgb(60, 60, 67);}"));
    } else {
        m_ui->widget_lineedit->setStyleSheet(
            QStringLiteral("QWidget#widget_lineedit{background-color: rgb(255, 255, 255);}"));
        m_ui->lineEdit_name->setStyleSheet(
            QStringLiteral("QLineEdit#lineEdit_name{background-color: rgb(244,244,245);border-radius:8px;"
                           "border:none;color: rgb(60, 60, 67);}"));
    }
}

void DeviceNameMenuDialog::applySize()
{
    // The factor is read once for both sides. The margins are added after scaling, so they come to
    // 16 pixels in each direction at every scale.
    const double s = Scale::factor();
    resize(Scale::size(302, s) + 2 * kShadowMargin, Scale::size(176, s) + 2 * kShadowMargin);
}

void DeviceNameMenuDialog::applyFonts()
{
    setPixelFont(m_ui->label_title, Scale::size(14), 75);
    setPixelFont(m_ui->btn_op_cancel, Scale::size(14), 50);
    setPixelFont(m_ui->btn_op_save, Scale::size(14), 50);
    setPixelFont(m_ui->lineEdit_name, Scale::size(14), 50);
    setPixelFont(m_ui->label_error, Scale::size(12), 50);
}
