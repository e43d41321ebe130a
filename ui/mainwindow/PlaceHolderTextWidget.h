#pragma once

#include <QWidget>

namespace Ui {
class PlaceHolderTextWidget;
}

// The idle face of the PIN code or address field: a grey box with a search icon and the
// prompt. It edits nothing itself; a left press asks the main window to show the field.
class PlaceHolderTextWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlaceHolderTextWidget(QWidget *parent);
    ~PlaceHolderTextWidget() override;
    PlaceHolderTextWidget(const PlaceHolderTextWidget &) = delete;
    PlaceHolderTextWidget &operator=(const PlaceHolderTextWidget &) = delete;

    void useApplicationFont();

signals:
    void clicked();

public slots:
    void rezieWindow(int screen);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLabelFont(float scale);

    Ui::PlaceHolderTextWidget *m_ui;
};
