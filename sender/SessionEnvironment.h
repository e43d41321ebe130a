#pragma once

// What the control session tells the receiver about this PC besides its identity.

// 1 while a slide-show program fills the primary screen in the foreground, else 0.
int isSlideShowForeground();
// Whether the newer capture path of the receiver's own protocol may be announced. This
// system is not the one that flag describes, so the answer is always no.
bool isWindows8OrLater();
