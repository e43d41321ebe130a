/*
 * Shows a frameless dialog whose text sizes follow the factor from prepareFramelessDialog; its
 * buttons only reject it or pass a signal on.
 */
#include "DialogAbout.h"
#include "ui_DialogAbout.h"

#include "ClientVersion.h"
#include "DialogScale.h"
#include "DialogShadow.h"

DialogAbout::DialogAbout(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    ui->label_ver->setText(tr("Ver:%1").arg(QLatin1String(kClientVersion)));

    const DialogScale scale = prepareFramelessDialog(this, Qt::WindowFlags(), 0.197, 380, 410);
    // int() drops the fraction: a factor of 1.3 turns 16 into 20 pixels, not 21.
    setPixelFont(ui->label_title, int(scale.factor * 16));
    setPixelFont(ui->label_plovex, int(scale.factor * 18));
    for (QWidget *text : QList<QWidget *> { ui->label_ver, ui->btn_update, ui->btn_policy, ui->btn_protocol,
             ui->label_bottom, ui->label_bottom_2 })
        setPixelFont(text, int(scale.factor * 12));
    ui->btn_policy->hide();
    ui->btn_protocol->hide();
    ui->label_line->hide();
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::on_btn_close_clicked()
{
    reject();
}

// The dialog stays open unless a slot connected to the signal closes it.
void DialogAbout::on_btn_update_clicked()
{
    emit updtateClickSignal();
}

void DialogAbout::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
