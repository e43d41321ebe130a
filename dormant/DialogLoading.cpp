/*
 * Shows one of two pages in a modal dialog; showLoading uses show() and not exec(), so its caller
 * runs on while input to the other windows is blocked.
 */
#include "DialogLoading.h"
#include "ui_DialogLoading.h"

#include "DialogScale.h"
#include "DialogShadow.h"

DialogLoading::DialogLoading(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogLoading)
{
    ui->setupUi(this);
    const DialogScale scale = prepareFramelessDialog(this, Qt::Tool, 0.156, 300, 200);
    const int pixels = int(scale.factor * 16);
    setPixelFont(ui->label_loading, pixels);
    setPixelFont(ui->label_loading_2, pixels);
    setPixelFont(ui->btn_cancel_request, pixels);
    setModal(true);
}

DialogLoading::~DialogLoading()
{
    delete ui;
}

void DialogLoading::showLoading(bool connecting)
{
    ui->stackedWidget->setCurrentWidget(connecting ? ui->page_cancel : ui->page_loading);
    // Has to precede show(), as a change of modality does not affect a visible window.
    setModal(true);
    show();
}

void DialogLoading::on_btn_cancel_request_clicked()
{
    // Hidden before the signal, so slots find the dialog closed.
    reject();
    emit cancelConnectSignal();
}

void DialogLoading::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
