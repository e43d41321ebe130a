#pragma once

#include "MenuCheckRow.h"

namespace Ui {
class SettingsMenuChooseWidget1;
}

// The switch row of the settings popup ("Virtual Audio Cable", type 5): a check mark left of
// the text while on. It is shaded while the left button is held down and toggles when it is
// released.
class SettingsMenuChooseWidget1 : public MenuCheckRow {
    Q_OBJECT
public:
    explicit SettingsMenuChooseWidget1(QWidget *parent);
    ~SettingsMenuChooseWidget1() override;
    SettingsMenuChooseWidget1(const SettingsMenuChooseWidget1 &) = delete;
    SettingsMenuChooseWidget1 &operator=(const SettingsMenuChooseWidget1 &) = delete;

protected:
    QString typeText(int type) const override;
    void retranslateForm() override;
    void applyCheckedLook(bool checked) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Ui::SettingsMenuChooseWidget1 *m_ui;
};
