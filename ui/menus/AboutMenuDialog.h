#pragma once

#include <QDialog>

namespace Ui {
class AboutMenuDialog;
}

// The modal About box of the settings popup: the logo, the product name, the version and
// "This version is the latest". The close button is its only live control.
class AboutMenuDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutMenuDialog(QWidget *parent);
    ~AboutMenuDialog() override;
    AboutMenuDialog(const AboutMenuDialog &) = delete;
    AboutMenuDialog &operator=(const AboutMenuDialog &) = delete;

    // Closes the dialog when open, sets the version text and shows it; the caller places it.
    void showDialog();

signals:
    void signalCancelEvent();

public slots:
    void rezieWindow(int screen);
    void on_btn_close_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initSpinner(float scale);
    void updateFonts(float scale);

    Ui::AboutMenuDialog *m_ui;
};
