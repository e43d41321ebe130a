#pragma once

#include "MenuCheckRow.h"

namespace Ui {
class InvitationMenuChooseWidget;
}

// One answer of the invitation popup: 1 accept invitations at once, 2 ask through a notice.
class InvitationMenuChooseWidget : public MenuCheckRow {
    Q_OBJECT
public:
    explicit InvitationMenuChooseWidget(QWidget *parent);
    ~InvitationMenuChooseWidget() override;
    InvitationMenuChooseWidget(const InvitationMenuChooseWidget &) = delete;
    InvitationMenuChooseWidget &operator=(const InvitationMenuChooseWidget &) = delete;

protected:
    QString typeText(int type) const override;
    void retranslateForm() override;

private:
    Ui::InvitationMenuChooseWidget *m_ui;
};
