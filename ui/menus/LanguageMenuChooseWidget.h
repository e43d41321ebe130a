#pragma once

#include "MenuCheckRow.h"

namespace Ui {
class LanguageMenuChooseWidget;
}

// One language of the language popup, by its number: 1 English, 2 French, 3 simplified
// Chinese, 4 traditional Chinese.
class LanguageMenuChooseWidget : public MenuCheckRow {
    Q_OBJECT
public:
    explicit LanguageMenuChooseWidget(QWidget *parent);
    ~LanguageMenuChooseWidget() override;
    LanguageMenuChooseWidget(const LanguageMenuChooseWidget &) = delete;
    LanguageMenuChooseWidget &operator=(const LanguageMenuChooseWidget &) = delete;

protected:
    QString typeText(int type) const override;
    void retranslateForm() override;

private:
    Ui::LanguageMenuChooseWidget *m_ui;
};
