#pragma once

#include <QWidget>

namespace Ui {
class MirrorSourceChooseWidget;
}

// One source of the mirror-source popup (1 the full screen, 2 the extended screen): a check
// icon and a text that shade under the pointer. Releasing the left button checks the row and
// reports its type.
class MirrorSourceChooseWidget : public QWidget {
    Q_OBJECT
public:
    explicit MirrorSourceChooseWidget(QWidget *parent);
    ~MirrorSourceChooseWidget() override;
    MirrorSourceChooseWidget(const MirrorSourceChooseWidget &) = delete;
    MirrorSourceChooseWidget &operator=(const MirrorSourceChooseWidget &) = delete;

    void setType(int type);
    int type() const { return m_type; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setFontScale(float scale);

signals:
    void checked(int type);

public slots:
    void rezieWindow(int screen);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Look { Rest, Hovered, Released };
    void applyLook(Look look);
    void applyTypeText();
    void applySize(float scale);

    Ui::MirrorSourceChooseWidget *m_ui;
    bool m_checked = false;
    int m_type = 0;
};
