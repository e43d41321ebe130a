#pragma once

#include <QDialog>

namespace Ui {
class DialogGetShorCut;
}

// Captures one hot key: a letter with any of Ctrl, Shift and Alt; any other key means
// "no hot key". OK reports a captured key with signalAccept().
class DialogGetShorCut : public QDialog {
    Q_OBJECT
public:
    explicit DialogGetShorCut(QWidget *parent);
    ~DialogGetShorCut() override;

    // Shows the key text; nothing is captured yet.
    void setCurrentKey(const QString &text);
    // The captured key text, "NONE" for no hot key.
    QString resultKey() const;
    void applyScale();

signals:
    void signalAccept();

private slots:
    void on_btn_cancel_clicked();
    void on_btn_ok_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogGetShorCut *ui;
    bool keyChanged = false;
};
