/*
 * Gives a popup its window kind, shadow and scaled size, and sizes it again when the desktop
 * changes. The derived popup builds its form first, since setUpFrame needs the panel.
 */
#include "MenuPopup.h"

#include "PopupFrame.h"
#include "Scale.h"

#include <QDesktopWidget>

MenuPopup::MenuPopup(QWidget *parent, QSize contentSize)
    : QWidget(parent)
    , m_contentSize(contentSize)
{
}

void MenuPopup::setUpFrame(QWidget *panel)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    applySize();
    PopupFrame::addDropShadow(panel);
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &MenuPopup::rezieWindow);
}

void MenuPopup::rezieWindow(int)
{
    applySize();
}

void MenuPopup::applySize()
{
    const double s = Scale::factor();
    m_scale = float(s);
    // Added after scaling, so the room for the shadow stays the same at each factor.
    resize(Scale::size(m_contentSize.width(), s) + PopupFrame::kMargins,
           Scale::size(m_contentSize.height(), s) + PopupFrame::kMargins);
}
