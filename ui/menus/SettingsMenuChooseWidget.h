#pragma once

#include "MenuCheckRow.h"

namespace Ui {
class SettingsMenuChooseWidget;
}

// One row of the settings popup that opens something: 1 About, 2 Device name, 3 Language,
// 4 Invitation. It is shaded while checked; the rows that open a popup beside the menu
// carry an arrow.
class SettingsMenuChooseWidget : public MenuCheckRow {
    Q_OBJECT
public:
    explicit SettingsMenuChooseWidget(QWidget *parent);
    ~SettingsMenuChooseWidget() override;
    SettingsMenuChooseWidget(const SettingsMenuChooseWidget &) = delete;
    SettingsMenuChooseWidget &operator=(const SettingsMenuChooseWidget &) = delete;

protected:
    QString typeText(int type) const override;
    void retranslateForm() override;
    void applyCheckedLook(bool checked) override;

private:
    Ui::SettingsMenuChooseWidget *m_ui;
};
