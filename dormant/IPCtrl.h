#pragma once

#include <QFrame>

class QLineEdit;
namespace Ui {
class IPCtrl;
}

// An IPv4 address entry of four fields, each 0 to 255 without leading zeros; the cursor
// moves on after three digits, a "0", a dot or a comma, and back with Backspace or Left at a
// field's start.
class IPCtrl : public QFrame {
    Q_OBJECT
public:
    explicit IPCtrl(QWidget *parent);
    ~IPCtrl() override;

    // The four fields joined with "."; "NULL" while a field is empty.
    QString address() const;
    void clearFields();

signals:
    void signalTextChanged(QLineEdit *field);

public slots:
    void slotTextChanged(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusNextField(int index);
    void focusPreviousField(int index);

    Ui::IPCtrl *ui;
    QList<QLineEdit *> fields;
};
