#pragma once

#include <QWidget>

namespace Ui {
class desktop_preview_bottom_menubar;
}

// The re-open tab shown while the tool bar is folded away: 0 when its arrow is clicked,
// 1 when the pointer enters it.
class desktop_preview_bottom_menubar : public QWidget {
    Q_OBJECT
public:
    explicit desktop_preview_bottom_menubar(QWidget *parent);
    ~desktop_preview_bottom_menubar() override;
    desktop_preview_bottom_menubar(const desktop_preview_bottom_menubar &) = delete;
    desktop_preview_bottom_menubar &operator=(const desktop_preview_bottom_menubar &) = delete;

signals:
    void onBottomMenuClicked(int index);

public slots:
    void on_btnArrowUp_clicked();

protected:
    void enterEvent(QEvent *event) override;

private:
    Ui::desktop_preview_bottom_menubar *m_ui;
};
