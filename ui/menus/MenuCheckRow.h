#pragma once

#include <QSize>
#include <QWidget>

class QLabel;

// One row of the small menus: an icon column and a text, marked while checked. A left press
// checks the row and reports its type; the concrete row gives the texts of its types (in its
// own translation context) and may give its own looks and mouse handling.
class MenuCheckRow : public QWidget {
    Q_OBJECT
public:
    void setType(int type);
    int type() const { return m_type; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

signals:
    void checked(int type);

public slots:
    void rezieWindow(int screen);

protected:
    MenuCheckRow(QWidget *parent, QSize designSize);
    // Called once the form is built: size, text font, resize tracking.
    void setUpRow(QLabel *text, QLabel *icon);

    // The text of a type; a null string leaves the text as it is.
    virtual QString typeText(int type) const = 0;
    virtual void retranslateForm() = 0;
    // Default: a check mark filling the icon while checked.
    virtual void applyCheckedLook(bool checked);

    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTypeText();
    void applyScale();

    QSize m_designSize;
    QLabel *m_text = nullptr;
    QLabel *m_icon = nullptr;
    bool m_checked = false;
    int m_type = 0;
};
