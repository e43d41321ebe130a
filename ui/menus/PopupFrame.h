#pragma once

class QWidget;

// What the small popups and the About dialog share: the soft grey shadow around their white
// panel, which the translucent window leaves room for with 8-pixel margins.
namespace PopupFrame {

constexpr int kMargins = 16; // 8 pixels on each side, not scaled

void addDropShadow(QWidget *panel);

} // namespace PopupFrame
