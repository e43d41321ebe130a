#pragma once

#include <QPoint>
#include <QWidget>

namespace Ui {
class desktop_preview_menubar;
}

// The preview windows' tool bar: fold away, Home, Back, control mode, drawing mode and
// Screenshot. It only reports clicks as indexes (0 fold away, 1 Home, 2 Back, 3 control
// mode, 4 drawing mode entered, 5 Draw clicked again, 6 Screenshot, 7 pointer entered);
// the window acts on them. It can be dragged sideways within its parent.
class desktop_preview_menubar : public QWidget {
    Q_OBJECT
public:
    explicit desktop_preview_menubar(QWidget *parent);
    ~desktop_preview_menubar() override;
    desktop_preview_menubar(const desktop_preview_menubar &) = delete;
    desktop_preview_menubar &operator=(const desktop_preview_menubar &) = delete;

    // Control mode look, Screenshot button back in place of the spinner.
    void resetState();
    void stopScreenShotLoading();

    bool isDrawMode() const { return m_drawMode; }
    bool isScreenShotLoading() const;

signals:
    void onMenuClicked(int index);
    void onMousePressed();

public slots:
    void onClicked();
    void onBtnDrawClicked();
    void onBtnControlClicked();
    void onBtnScreenShotClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;

private:
    void setModeLook(bool drawMode);

    Ui::desktop_preview_menubar *m_ui;
    QWidget *m_parent;
    bool m_drawMode = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
