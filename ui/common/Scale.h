#pragma once

class QDesktopWidget;

// The GUI's one size rule: every window, popup and notice multiplies its design sizes
// (made for a screen 1920 pixels wide) by s, the width of screen 0 divided by 1920,
// never below 1. s is measured again at every use, so a screen change takes effect at
// the next resize without anything to invalidate.
namespace Scale {

// s for the current desktop.
double factor();

// n·s truncated toward zero: the pixel size of a design length n at factor s.
int size(double n, double s);

// n·s with the current factor.
int size(double n);

// The desktop whose resized(int) every scaling widget follows with its rezieWindow(int).
QDesktopWidget *desktop();

} // namespace Scale
