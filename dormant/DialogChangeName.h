#pragma once

#include <QDialog>

namespace Ui {
class DialogChangeName;
}

// A modal editor of the name under which this PC shows on the receiver: 1 to 13
// characters; OK stores the trimmed name as "client_name".
class DialogChangeName : public QDialog {
    Q_OBJECT
public:
    explicit DialogChangeName(QWidget *parent);
    ~DialogChangeName() override;

    // The field gets the stored name and the focus; the empty-input message hides.
    void loadName();

signals:
    void signalNameChange();

private slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_close_clicked();
    void textChangeEvent(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogChangeName *ui;
};
