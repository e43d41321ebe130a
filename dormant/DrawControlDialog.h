#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPoint>

class QPushButton;
namespace Ui {
class DrawControlDialog;
}

// The floating palette of the annotation kit: pen colour and width, drawing (pen mode) or
// using the desktop underneath (mouse mode), clearing, and putting the kit away. It shows,
// hides and tests the drawing window it was built for (its parent).
class DrawControlDialog : public QDialog {
    Q_OBJECT
public:
    explicit DrawControlDialog(QWidget *drawWindow);
    ~DrawControlDialog() override;
    DrawControlDialog(const DrawControlDialog &) = delete;
    DrawControlDialog &operator=(const DrawControlDialog &) = delete;

    // Both mode buttons in their unselected look.
    void resetModeButtons();
    void markPenMode();

signals:
    void SignalClear();
    void SignalColor(QColor color);
    void SignalValue(int width);
    void SignalClose();

private slots:
    void on_btn_color_1_clicked();
    void on_btn_color_2_clicked();
    void on_btn_color_3_clicked();
    void on_btn_color_4_clicked();
    void on_btn_color_5_clicked();
    void on_btn_color_6_clicked();
    void on_btn_color_7_clicked();
    void on_btn_color_8_clicked();
    void on_btn_color_9_clicked();
    void on_btn_color_10_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_btn_mouse_clicked();
    void on_btn_pen_clicked();
    void on_btn_clear_clicked();
    void on_btn_hide_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pickColor(int index);
    void setModeLook(QPushButton *button, bool selected);

    Ui::DrawControlDialog *form;
    QWidget *drawWindow;
    QList<QColor> penColors;
    QPoint dragOffset;
    bool dragging = false;
};
