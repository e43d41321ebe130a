#pragma once

#include "MenuPopup.h"

#include <QList>

class LanguageMenuChooseWidget;

namespace Ui {
class LanguageMenuWidget;
}

// The language popup beside the settings popup: four rows, the current language (the
// setting "UILanguage" when built) marked. A click reports the chosen number; the settings
// popup shows, places and hides this popup.
class LanguageMenuWidget : public MenuPopup {
    Q_OBJECT
public:
    explicit LanguageMenuWidget(QWidget *parent);
    ~LanguageMenuWidget() override;
    LanguageMenuWidget(const LanguageMenuWidget &) = delete;
    LanguageMenuWidget &operator=(const LanguageMenuWidget &) = delete;

signals:
    void signalLanguageMenuWidgetClicked(int language);

public slots:
    void slotChecked(int language);

private:
    QList<LanguageMenuChooseWidget *> rows() const;

    Ui::LanguageMenuWidget *m_ui;
};
