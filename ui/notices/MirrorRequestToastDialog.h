#pragma once

#include "RequestWaitToastDialog.h"

namespace Ui {
class MirrorRequestToastDialog;
}

// Shown while a cast request waits for the receiver's moderator: a spinning icon and a
// single Cancel. It keeps no time; the main window hides it when the answer or its own
// time-out comes.
class MirrorRequestToastDialog : public RequestWaitToastDialog {
    Q_OBJECT
public:
    explicit MirrorRequestToastDialog(QWidget *parent);
    ~MirrorRequestToastDialog() override;

protected:
    void retranslate() override;
    void resizeExtras(double s) override;

private:
    Ui::MirrorRequestToastDialog *m_ui;
};
