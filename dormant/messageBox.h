#pragma once

#include <QDialog>

namespace Ui {
class messageBox;
}

// A small frameless box with a title bar, two text lines, a bottom line and OK; it deletes
// itself when closed.
class messageBox : public QDialog {
    Q_OBJECT
public:
    explicit messageBox(QWidget *parent);
    ~messageBox() override;

    void setMessage(const QString &text);
    // The version, the rights notice and a link to the maker's web site.
    void setAboutText();

    // The web address of the about text: the setting "company_website".
    static QString companyWebsite();

private slots:
    // Closing goes through the constructor's connection.
    void on_btn_close_clicked();

private:
    Ui::messageBox *ui;
};
