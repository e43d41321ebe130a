#pragma once

#include <QLineEdit>

// The preview windows' invisible input field: it catches typed text (the window sends and
// empties it at every change) and turns Backspace, Delete (67) and Return (66) into the
// receiver's key codes.
class MyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kKeyDelete = 67;
    static constexpr int kKeyEnter = 66;

    explicit MyLineEdit(QWidget *parent);

signals:
    void focusChangeSignal(bool focused);
    void deleteButtonPressSignal();
    void keyPressSignal(int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
