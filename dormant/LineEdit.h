#pragma once

#include <QLineEdit>

// A centred line edit that is read-only except while it handles a typed key (so input
// methods stay off), and that reports Backspace before applying it, also when empty.
class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent);

signals:
    void keyBackSpace();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
