#pragma once

#include "AutoHideNotice.h"

#include <QString>

namespace Ui {
class ScreenShotToastWidget;
}

// The result of a receiver screenshot, shown inside a preview window: kind 1 names the
// file saved on the desktop, kind 2 says the screenshot failed. The preview window
// places it.
class ScreenShotToastWidget : public AutoHideNotice {
    Q_OBJECT
public:
    enum Kind { FileSaved = 1, Failed = 2 };

    ScreenShotToastWidget(QWidget *parent, int kind);
    ~ScreenShotToastWidget() override;
    ScreenShotToastWidget(const ScreenShotToastWidget &) = delete;
    ScreenShotToastWidget &operator=(const ScreenShotToastWidget &) = delete;

    int kind() const { return m_kind; }
    QString text() const;

    // Names the saved file in the text and shows the notice (kind 1).
    void showFileSaved(const QString &fileName);

protected:
    QSize designSize() const override;
    void retranslate() override;

private:
    // The size and text of the notice's kind in the current language; kind 1 names fileName.
    void applyKind(const QString &fileName);
    QString fileSavedText(const QString &fileName) const;

    Ui::ScreenShotToastWidget *m_ui;
    int m_kind;
    QString m_savedFileName;
};
