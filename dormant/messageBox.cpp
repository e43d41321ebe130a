#include "messageBox.h"
#include "ui_messageBox.h"

#include "ClientVersion.h"
#include "DialogScale.h"
#include "Settings.h"

messageBox::messageBox(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::messageBox)
{
    ui->setupUi(this);
    ui->label_title->setText(tr("Plovex"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    // The object must come from new, and no plain pointer to it may be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btn_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->btn_ok, &QPushButton::clicked, this, &QWidget::close);
    const int width = quarterScreenWidth();
    // Integer arithmetic, multiplied before dividing: a width of 480 gives a height of 6240 / 40 =
    // 156.
    setFixedSize(width, width * 13 / 40);
}

messageBox::~messageBox()
{
    delete ui;
}

QString messageBox::companyWebsite()
{
    return readSetting(QStringLiteral("company_website"), QStringLiteral("https://corvane.example/"));
}

void messageBox::setMessage(const QString &text)
{
    ui->label_middle->setText(text);
}

void messageBox::setAboutText()
{
    ui->label_top->setText(tr("str_version") + QLatin1String(kClientVersion));
    ui->label_middle->setText(tr("str_copyright"));
    const QString address = companyWebsite().toHtmlEscaped();
    ui->label_bottom->setText(tr("str_company_website") + QStringLiteral("<a href=%1>%1</a>").arg(address));
    ui->label_bottom->setOpenExternalLinks(true);
}

void messageBox::on_btn_close_clicked()
{
}
