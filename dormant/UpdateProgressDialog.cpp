/*
 * Shows the progress of the download and of the file check. EventDownloadStart resets the bar and
 * opens the dialog, progress reports then update the text and the bar, and the check and error
 * slots replace the text alone. No slot here closes the dialog: a finished update or Cancel ends
 * the application instead.
 */
#include "UpdateProgressDialog.h"
#include "ui_UpdateProgressDialog.h"

#include "UpdateLog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

UpdateProgressDialog::UpdateProgressDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdateProgressDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 0;
    // A screen 1920 wide gives 480 by 160.
    setFixedSize(width / 4, width / 12);
}

UpdateProgressDialog::~UpdateProgressDialog()
{
    delete ui;
}

QString UpdateProgressDialog::formatSize(qint64 bytes)
{
    qint64 n = bytes;
    double d = double(n);
    int i = 0;
    // Each round divides by 1024 and keeps the fraction in d. For 5000000 bytes, d becomes 4882.81
    // and n 4882, then d 4.77 and n 4, which ends the loop at i = 2 and gives 4.77 MB. The limit
    // of 3 keeps larger counts in GB, and a negative count stays in bytes.
    while (i < 3 && n / 1024 > 0) {
        d = n / 1024.0;
        n = qint64(d);
        ++i;
    }
    if (i == 0)
        return tr("%L1 Bytes").arg(n);
    // QT_TR_NOOP marks the texts for translation while tr() looks them up at run time. The empty
    // first entry only keeps the index equal to i, since 0 has already returned.
    static const char *const units[] = { "", QT_TR_NOOP("%L1 KB"), QT_TR_NOOP("%L1 MB"), QT_TR_NOOP("%L1 GB") };
    return tr(units[i]).arg(d, 0, 'f', 2);
}

void UpdateProgressDialog::EventDownloadStart()
{
    updateLog("UpdateProgressDialog show");
    ui->progressLable->setText(tr("Updating"));
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    show();
}

void UpdateProgressDialog::EventDownloadFinish(const QString &)
{
    // The text and the bar stay as they are: VersionUpdate has already announced the file check,
    // and the installer is started next.
    updateLog("UpdateProgressDialog EventDownloadFinish");
}

void UpdateProgressDialog::EventDownloadProgress(qlonglong received, qlonglong total)
{
    if (total <= 0) {
        // No length to measure against: a busy bar.
        ui->progressLable->setText(tr("Updating") + QLatin1Char('(') + formatSize(received) + QLatin1Char(')'));
        ui->progressBar->setRange(0, 0);
        return;
    }
    ui->progressLable->setText(
        tr("Updating") + QLatin1Char('(') + formatSize(received) + QLatin1Char('/') + formatSize(total) + QLatin1Char(')'));
    // An earlier report without a total may have left the range at 0 to 0, so it is set again
    // before the value.
    ui->progressBar->setRange(0, 100);
    // The product is formed in 64 bits, so large packages do not overflow an int: 50000000 of
    // 200000000 bytes gives 25. The bound holds the bar at 100 if more arrives than was announced.
    ui->progressBar->setValue(int(qBound<qint64>(0, received * 100 / total, 100)));
}

void UpdateProgressDialog::EventDownloadError()
{
    ui->progressLable->setText(tr("DownloadError"));
}

void UpdateProgressDialog::EventCheckingFile()
{
    ui->progressLable->setText(tr("CheckingFile"));
}

void UpdateProgressDialog::EventCheckingFileFailed()
{
    ui->progressLable->setText(tr("CheckingFileFailed"));
}

void UpdateProgressDialog::on_buttonBox_clicked(QAbstractButton *)
{
    updateLog("UpdateProgressDialog closeEvent");
    QCoreApplication::exit(0);
}
