/*
 * Gives a panel an even grey glow: with no offset, the blur spreads equally to all four sides.
 */
#include "PopupFrame.h"

#include "CachedDropShadowEffect.h"

#include <QWidget>

namespace PopupFrame {

void addDropShadow(QWidget *panel)
{
    auto *shadow = new CachedDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(197, 196, 196));
    shadow->setBlurRadius(8);
    panel->setGraphicsEffect(shadow);
}

} // namespace PopupFrame
