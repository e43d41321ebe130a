/*
 * Edits the stored client name. The constructor leaves the field empty, so loadName has to run
 * before the dialog is shown. OK trims and saves the text, signals the change and accepts; an
 * empty name keeps the dialog open with a message that the next typed text hides.
 */
#include "DialogChangeName.h"
#include "ui_DialogChangeName.h"

#include "DialogScale.h"
#include "DialogShadow.h"
#include "Settings.h"

#include <QRegularExpressionValidator>

DialogChangeName::DialogChangeName(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogChangeName)
{
    ui->setupUi(this);
    const DialogScale scale = prepareFramelessDialog(this, Qt::WindowFlags(), 0.156, 300, 320);
    setPixelFont(ui->label_name, int(scale.factor * 18));
    setPixelFont(ui->lineEdit, int(scale.factor * 18));
    setPixelFont(ui->label_tip, int(scale.factor * 14));
    setPixelFont(ui->label_empty, int(scale.factor * 14));
    setPixelFont(ui->btn_ok, int(scale.factor * 16));
    setPixelFont(ui->btn_cancel, int(scale.factor * 16));

    // The line edit owns the validator. Empty text is an intermediate state that the field still
    // permits, so OK has to test for it itself.
    ui->lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{1,13}$")), ui->lineEdit));
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &DialogChangeName::textChangeEvent);
}

DialogChangeName::~DialogChangeName()
{
    delete ui;
}

void DialogChangeName::loadName()
{
    ui->lineEdit->setText(readClientName());
    ui->lineEdit->setFocus();
    ui->label_empty->hide();
}

void DialogChangeName::on_btn_ok_clicked()
{
    // Trimmed before the test, because a few blanks satisfy the validator but are no name.
    const QString name = ui->lineEdit->text().trimmed();
    if (name.isEmpty()) {
        ui->label_empty->show();
        ui->lineEdit->setFocus();
        return;
    }
    saveClientName(name);
    ui->label_empty->hide();
    // Sent after saving, so that a slot reading the stored name gets the new one.
    emit signalNameChange();
    accept();
}

void DialogChangeName::on_btn_cancel_clicked()
{
    reject();
}

void DialogChangeName::on_btn_close_clicked()
{
    reject();
}

void DialogChangeName::textChangeEvent(const QString &text)
{
    if (!text.isEmpty())
        ui->label_empty->hide();
}

void DialogChangeName::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
