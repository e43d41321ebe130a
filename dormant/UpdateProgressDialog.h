#pragma once

#include <QDialog>

class QAbstractButton;

namespace Ui {
class UpdateProgressDialog;
}

// What the installer download and the file check are doing: a line of text, a bar and
// Cancel, which ends the application.
class UpdateProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateProgressDialog(QWidget *parent);
    ~UpdateProgressDialog() override;

    // Bytes, KB, MB or GB with two decimals, each step dividing the truncated count by 1024.
    static QString formatSize(qint64 bytes);

public slots:
    void EventDownloadStart();
    void EventDownloadFinish(const QString &path);
    void EventDownloadProgress(qlonglong received, qlonglong total);
    void EventDownloadError();
    void EventCheckingFile();
    void EventCheckingFileFailed();
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    Ui::UpdateProgressDialog *ui;
};
