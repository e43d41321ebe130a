#pragma once

class QPixmap;
class QWidget;

// One repaint of a spinner: the angle its kind shares moves 10 degrees on, the picture is
// drawn turned by it about the widget's centre, and the angle wraps to 0 at 360. Call from
// paintEvent.
void paintTurningPixmap(QWidget *widget, int &sharedAngle, const QPixmap &picture);
