#pragma once

#include <QWidget>

class QButtonGroup;

namespace Ui {
class desktop_preview_second_menubar;
}

// The pen bar: four pen colours (0 black, 1 red, 2 yellow, 3 blue) and Clear (4), reported
// as indexes; exactly one pen is checked at a time.
class desktop_preview_second_menubar : public QWidget {
    Q_OBJECT
public:
    explicit desktop_preview_second_menubar(QWidget *parent);
    ~desktop_preview_second_menubar() override;
    desktop_preview_second_menubar(const desktop_preview_second_menubar &) = delete;
    desktop_preview_second_menubar &operator=(const desktop_preview_second_menubar &) = delete;

    void selectDefaultPen();
    // Id of the checked pen.
    int checkedPen() const;

signals:
    void onSecondMenuClicked(int index);

public slots:
    void onClicked();

private:
    Ui::desktop_preview_second_menubar *m_ui;
    QButtonGroup *m_penGroup;
};
