#pragma once

class QWidget;

// The size base of the frameless dialogs that scale once, when built: the longer side
// of the primary screen's whole geometry, in pixels.
int primaryScreenLongSide();

// The drop shadow those dialogs paint themselves: a white card 10 pixels inside the
// widget's edges and ten fading black outlines around it. Call from paintEvent.
void paintDialogShadow(QWidget *widget);
