/*
 * Asks whether to install and, on OK, starts a separate program without waiting for it. Building
 * the dialog already has an effect: it hands the application folder, with a trailing slash, to
 * saveRegistryPath. The functions at the end do not depend on the dialog.
 */
#include "DialogInstallDriver.h"
#include "ui_DialogInstallDriver.h"

#include "DialogScale.h"
#include "DialogShadow.h"
#include "HelperPrograms.h"
#include "QsLog.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextCodec>

#include <cstdlib>
#include <cstring>

DialogInstallDriver::DialogInstallDriver(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogInstallDriver)
{
    ui->setupUi(this);
    const DialogScale scale = prepareFramelessDialog(this, Qt::Tool, 0.182, 350, 200);
    const int pixels = int(scale.factor * 15);
    for (QWidget *text : QList<QWidget *> { ui->label_msg, ui->label_title, ui->btn_ok, ui->btn_cancel })
        setPixelFont(text, pixels);
    setModal(true);
    saveRegistryPath(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

DialogInstallDriver::~DialogInstallDriver()
{
    delete ui;
}

void DialogInstallDriver::on_btn_ok_clicked()
{
    runExpandProgram();
    accept();
}

void DialogInstallDriver::on_btn_cancel_clicked()
{
    reject();
}

void DialogInstallDriver::on_btn_close_clicked()
{
    reject();
}

void DialogInstallDriver::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}

void runExpandProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString path = folder + QStringLiteral("/PlovexPublicExpand.exe");
    QLOG_DEBUG() << "path" << folder;
    QLOG_DEBUG() << "Oxbelpath" << path;
    // Detached, so the program keeps running when this one ends; the application folder becomes
    // its working folder.
    QProcess::startDetached(path, QStringList(), folder);
}

int toOemString(const wchar_t *text, char **result)
{
    // A null text is read as empty, so the result is then a single zero byte.
    const QByteArray local = QTextCodec::codecForLocale()->fromUnicode(QString::fromWCharArray(text ? text : L""));
    *result = static_cast<char *>(std::malloc(size_t(local.size()) + 1));
    // QByteArray keeps a zero after its data, so size + 1 takes the terminator along: "abc" copies
    // 4 bytes. If malloc fails, *result is null while the return value is still 0, so only the
    // pointer tells.
    if (*result)
        std::memcpy(*result, local.constData(), size_t(local.size()) + 1);
    return 0;
}
