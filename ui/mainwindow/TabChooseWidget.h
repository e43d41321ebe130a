#pragma once

#include <QWidget>

namespace Ui {
class TabChooseWidget;
}

// One tab of the main window's left menu: an icon and a text that light up blue while
// the tab is the chosen one. A left press lights it at once and reports its kind; which
// tab stays chosen is then the main window's decision.
class TabChooseWidget : public QWidget {
    Q_OBJECT
public:
    // The tab kinds, as the main window numbers its tabs.
    enum Type { Connect = 1, View = 2, ShareItems = 3 };

    explicit TabChooseWidget(QWidget *parent);
    ~TabChooseWidget() override;
    TabChooseWidget(const TabChooseWidget &) = delete;
    TabChooseWidget &operator=(const TabChooseWidget &) = delete;

    void setType(int type);
    int type() const { return m_type; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setText(const QString &text);
    void useApplicationFont();

signals:
    void checked(int type);

public slots:
    void rezieWindow(int screen);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTypeText();
    void applyLabelFont(float scale);

    Ui::TabChooseWidget *m_ui;
    bool m_checked = false;
    int m_type = 0;
};
