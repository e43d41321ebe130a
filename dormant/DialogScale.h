#pragma once

#include "PixelFont.h"

#include <QSize>
#include <Qt>

class QDialog;
class QWidget;

// The frameless dialogs scale once, when built, from the primary screen's long side L:
// their design width a is L x ratio, truncated, but never below the width of the design
// itself; the white card is a wide and in proportion high, with 10 pixels of shadow around it.
struct DialogScale {
    int side = 0; // a
    float factor = 1; // a / the design width
    QSize size; // (a + 20) x (a x design height / design width + 20)
};

DialogScale dialogScale(double ratio, int designWidth, int designHeight);

// What every such dialog does after building its form: frameless, stays on top, with a
// system menu and minimise and maximise hints (plus extraFlags, such as Qt::Tool), a
// translucent background around its painted card, and the size of its scale.
DialogScale prepareFramelessDialog(QDialog *dialog, Qt::WindowFlags extraFlags, double ratio, int designWidth,
    int designHeight);

// The base of the older title-bar dialogs: a quarter of the primary screen's width, at least 400.
int quarterScreenWidth();

