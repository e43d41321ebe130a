#pragma once

#include "RequestAgainToastDialog.h"

namespace Ui {
class MirrorRequestRefusedToastDialog;
}

// The receiver's moderator refused a request to cast or to share files.
class MirrorRequestRefusedToastDialog : public RequestAgainToastDialog {
    Q_OBJECT
public:
    explicit MirrorRequestRefusedToastDialog(QWidget *parent);
    ~MirrorRequestRefusedToastDialog() override;

protected:
    void retranslate() override;

private:
    Ui::MirrorRequestRefusedToastDialog *m_ui;
};
