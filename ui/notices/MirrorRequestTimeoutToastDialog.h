/*
 * Declares the time-out variant of the ask-again toast, which adds its form and retranslation and
 * takes its buttons and signals from the base class.
 */
#pragma once

#include "RequestAgainToastDialog.h"

namespace Ui {
class MirrorRequestTimeoutToastDialog;
}

// No answer to a request came in time.
class MirrorRequestTimeoutToastDialog : public RequestAgainToastDialog {
    Q_OBJECT
public:
    explicit MirrorRequestTimeoutToastDialog(QWidget *parent);
    ~MirrorRequestTimeoutToastDialog() override;

protected:
    void retranslate() override;

private:
    Ui::MirrorRequestTimeoutToastDialog *m_ui;
};
