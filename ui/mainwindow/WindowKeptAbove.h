#pragma once

class QWidget;

// Shows a top-level window above all others for durationMs, then lets it sink back among
// them, without moving or resizing it. Where no X window manager takes the hint the
// window is only raised.
void keepAboveBriefly(QWidget *window, int durationMs);
