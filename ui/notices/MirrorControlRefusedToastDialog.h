#pragma once

#include "RequestAgainToastDialog.h"

namespace Ui {
class MirrorControlRefusedToastDialog;
}

// The receiver's moderator refused a request for mirror control.
class MirrorControlRefusedToastDialog : public RequestAgainToastDialog {
    Q_OBJECT
public:
    explicit MirrorControlRefusedToastDialog(QWidget *parent);
    ~MirrorControlRefusedToastDialog() override;

protected:
    void retranslate() override;

private:
    Ui::MirrorControlRefusedToastDialog *m_ui;
};
