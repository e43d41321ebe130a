#pragma once

// Scales byteCount / 2 signed 16-bit samples in place by gainDb decibels; results beyond
// the 16-bit range are held at its ends.
void applyGainDb(float gainDb, short *samples, int byteCount);
