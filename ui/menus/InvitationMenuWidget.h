#pragma once

#include "MenuPopup.h"

namespace Ui {
class InvitationMenuWidget;
}

// The invitation popup beside the settings popup: what happens when a receiver invites this
// PC to cast, "Auto-accept" (setting "invate_cast_auto_accept" 1) or "Notify me" (0). A
// click stores the choice and reports that a row was clicked.
class InvitationMenuWidget : public MenuPopup {
    Q_OBJECT
public:
    explicit InvitationMenuWidget(QWidget *parent);
    ~InvitationMenuWidget() override;
    InvitationMenuWidget(const InvitationMenuWidget &) = delete;
    InvitationMenuWidget &operator=(const InvitationMenuWidget &) = delete;

signals:
    void signalInvitationMenuWidgetClicked();

public slots:
    void slotChecked(int mode);

private:
    Ui::InvitationMenuWidget *m_ui;
};
