/*
 * Collects a PIN and reports it or its withdrawal, hiding the toast before either signal goes out.
 * An event filter on the field drives its look and letter spacing, while a validator limits what
 * can be typed. Each showing starts from an empty field; the close button and Cancel share one
 * path, as do OK and Return.
 */
#include "PassWordToastDialog.h"

#include "Scale.h"
#include "ui_PassWordToastDialog.h"

#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRegExpValidator>

namespace {
constexpr int kTitlePixels = 13;
constexpr int kTitleDesignWidth = 246;
constexpr int kPinLetterSpacing = 3;
} // namespace

PassWordToastDialog::PassWordToastDialog(QWidget *parent)
    : ToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::PassWordToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->btn_op_cancel, m_ui->btn_op_ok, m_ui->lineEdit_pwd },
               kTitlePixels);
    // From here on the field's events pass through eventFilter first, including the font changes
    // that updateFonts causes on a rescale.
    m_ui->lineEdit_pwd->installEventFilter(this);
    // The lower bound 0 lets the field be emptied; "ab12cd34" fits, while a ninth character or a
    // hyphen is not taken. The field owns the validator.
    const QRegExp pin(QStringLiteral("[a-zA-Z0-9]{0,8}"), Qt::CaseSensitive, QRegExp::RegExp);
    m_ui->lineEdit_pwd->setValidator(new QRegExpValidator(pin, m_ui->lineEdit_pwd));
}

PassWordToastDialog::~PassWordToastDialog()
{
    // The field outlives this part of the dialog; its events must not reach the filter.
    m_ui->lineEdit_pwd->removeEventFilter(this);
    delete m_ui;
}

void PassWordToastDialog::setDeviceName(const QString &name)
{
    m_deviceName = name;
    const QString title = tr("PIN Code for %1").arg(name);
    // The limit grows with the scale as the title font does, so about the same number of
    // characters fits at every factor.
    const int widthLimit = Scale::size(kTitleDesignWidth);
    const QFontMetrics metrics(m_ui->label_title->font());
    m_ui->label_title->setText(metrics.horizontalAdvance(title) > widthLimit
                                   ? metrics.elidedText(title, Qt::ElideRight, widthLimit)
                                   : title);
}

void PassWordToastDialog::showToast()
{
    ToastDialog::showToast();
    // The window has to be shown and active before setFocus can give the field the keyboard; the
    // resulting FocusIn then switches on the focused look.
    activateWindow();
    m_ui->lineEdit_pwd->clear();
    m_ui->lineEdit_pwd->setFocus(Qt::OtherFocusReason);
}

void PassWordToastDialog::on_btn_op_cancel_clicked()
{
    reject();
    emit signalPasswordInputCancelEvent();
}

void PassWordToastDialog::on_btn_op_ok_clicked()
{
    accept();
    // accept() only hides the dialog, so the text is still there; the next showToast clears it.
    emit signalPasswordInputOKEvent(m_ui->lineEdit_pwd->text());
}

void PassWordToastDialog::on_btn_close_clicked()
{
    on_btn_op_cancel_clicked();
}

void PassWordToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}

void PassWordToastDialog::keyPressEvent(QKeyEvent *event)
{
    // Only Return in the field confirms. Every other key is dropped here, so neither
    // Escape nor a default button closes the toast behind the presenter's back.
    if (event->key() != Qt::Key_Return || !m_ui->lineEdit_pwd->hasFocus())
        return;
    qDebug() << "PassWord keycode:" << event->key();
    on_btn_op_ok_clicked();
}

void PassWordToastDialog::mousePressEvent(QMouseEvent *)
{
    // A click on the card beside the field puts the field back to its resting look.
    if (m_ui->lineEdit_pwd->hasFocus())
        m_ui->lineEdit_pwd->clearFocus();
}

bool PassWordToastDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_ui->lineEdit_pwd)
        return ToastDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        applyFieldLook(true);
    else if (event->type() == QEvent::FocusOut)
        applyFieldLook(false);
    // The field's font is reset by the scale rule; the PIN keeps its wide spacing.
    QFont font = m_ui->lineEdit_pwd->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, kPinLetterSpacing);
    m_ui->lineEdit_pwd->setFont(font);
    // The filter only observes: the base class decides whether the event goes on to the field.
    return ToastDialog::eventFilter(watched, event);
}

void PassWordToastDialog::applyFieldLook(bool focused)
{
    if (focused) {
        // The #name selectors tie each rule to its own widget, so child widgets do not pick up the
        // background; a renamed widget would lose its look.
        m_ui->widget_lineedit->setStyleSheet(
            QStringLiteral("QWidget#widget_lineedit{background-color: rgba(0, 133, 255, 0.1);border-radius:8px;}"));
        m_ui->lineEdit_pwd->setStyleSheet(
            QStringLiteral("QLineEdit#lineEdit_pwd{background-color: rgb(255,255,255);border-radius:8px;"
                           "border:1px solid rgb(0,133,255);color: rgb(60, 60, 67);}"));
    } else {
        m_ui->widget_lineedit->setStyleSheet(QStringLiteral("QWidget#widget_lineedit{background-color: rgb(255, 255, 255);}"));
        m_ui->lineEdit_pwd->setStyleSheet(
            QStringLiteral("QLineEdit#lineEdit_pwd{background-color: rgb(244,244,245);border-radius:8px;"
                           "border:none;color: rgb(60, 60, 67);}"));
    }
}
