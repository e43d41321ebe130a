#pragma once

#include "RequestWaitToastDialog.h"

namespace Ui {
class MirrorPreviewRequestToastDialog;
}

// Shown while a cast request waits in the receiver's preview queue; Cancel withdraws it.
class MirrorPreviewRequestToastDialog : public RequestWaitToastDialog {
    Q_OBJECT
public:
    explicit MirrorPreviewRequestToastDialog(QWidget *parent);
    ~MirrorPreviewRequestToastDialog() override;

protected:
    void retranslate() override;

private:
    Ui::MirrorPreviewRequestToastDialog *m_ui;
};
