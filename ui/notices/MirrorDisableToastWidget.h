#pragma once

#include "AutoHideNotice.h"

namespace Ui {
class MirrorDisableToastWidget;
}

// Mirroring is switched off on the receiver: the presenter asked to mirror anyway.
// A parentless tool window; the main window places it.
class MirrorDisableToastWidget : public AutoHideNotice {
    Q_OBJECT
public:
    explicit MirrorDisableToastWidget(QWidget *parent);
    ~MirrorDisableToastWidget() override;

protected:
    QSize designSize() const override { return { 166, 40 }; }
    void retranslate() override;

private:
    Ui::MirrorDisableToastWidget *m_ui;
};
