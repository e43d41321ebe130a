#pragma once

#include <cstdint>

// The volume setting (0..100, 100 = unchanged) as a gain on 16-bit samples: 0.3 dB per step
// below 100, and 0 or less is treated as silence (-144 dB).
float volumeGainDb(int volume);
float volumeGainFactor(int volume);

// Scales the samples in place; results beyond the 16-bit range are clamped, never wrapped.
void applyVolume(int16_t *samples, int sampleCount, int volume);
