/*
 * Holds the state of one menu row and keeps its mark, text and size in step with it. The concrete
 * row builds its form and then calls setUpRow, which must come before setType and setChecked
 * because these write to the labels it stores. A left press marks the row and reports its type;
 * clearing the other rows is left to the popup.
 */
#include "MenuCheckRow.h"

#include "Scale.h"

#include <QDesktopWidget>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

MenuCheckRow::MenuCheckRow(QWidget *parent, QSize designSize)
    : QWidget(parent)
    , m_designSize(designSize)
{
}

void MenuCheckRow::setUpRow(QLabel *text, QLabel *icon)
{
    m_text = text;
    m_icon = icon;
    applyScale();
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &MenuCheckRow::rezieWindow);
}

void MenuCheckRow::setType(int type)
{
    m_type = type;
    applyTypeText();
}

void MenuCheckRow::setChecked(bool checked)
{
    m_checked = checked;
    applyCheckedLook(checked);
}

void MenuCheckRow::applyCheckedLook(bool checked)
{
    m_icon->setStyleSheet(checked ? QStringLiteral("border-image: url(:/res/res/vedizezuv/icon_menu_select.png);")
                                  : QString());
}

void MenuCheckRow::rezieWindow(int)
{
    applyScale();
}

void MenuCheckRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setChecked(true);
        // Sent after the row is marked, so slots find isChecked true; pressing a marked row
        // reports again.
        emit checked(m_type);
    }
    QWidget::mousePressEvent(event);
}

void MenuCheckRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        // Retranslating the form can overwrite the label, so the text of the type is set
        // afterwards.
        applyTypeText();
    }
}

void MenuCheckRow::applyTypeText()
{
    const QString text = typeText(m_type);
    if (!text.isNull())
        m_text->setText(text);
}

void MenuCheckRow::applyScale()
{
    const double s = Scale::factor();
    resize(Scale::size(m_designSize.width(), s), Scale::size(m_designSize.height(), s));
    QFont font = m_text->font();
    font.setPixelSize(Scale::size(14, s));
    font.setWeight(QFont::Normal);
    m_text->setFont(font);
}
