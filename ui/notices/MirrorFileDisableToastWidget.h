#pragma once

#include "AutoHideNotice.h"

namespace Ui {
class MirrorFileDisableToastWidget;
}

// File sharing is switched off on the receiver: the presenter asked to share anyway.
// A parentless tool window; the main window places it.
class MirrorFileDisableToastWidget : public AutoHideNotice {
    Q_OBJECT
public:
    explicit MirrorFileDisableToastWidget(QWidget *parent);
    ~MirrorFileDisableToastWidget() override;

protected:
    QSize designSize() const override { return { 266, 40 }; }
    void retranslate() override;

private:
    Ui::MirrorFileDisableToastWidget *m_ui;
};
