#pragma once

#include <QFont>

class QWidget;

// Gives the widget its own font at the given pixel size (already scaled) and weight.
void setPixelFont(QWidget *widget, int pixels, int weight = QFont::Normal);
