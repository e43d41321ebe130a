#include "AudioGain.h"

#include <algorithm>
#include <cmath>

void applyGainDb(float gainDb, short *samples, int byteCount)
{
    if (!samples || byteCount <= 0)
        return;
    const float factor = float(std::pow(10.0, double(gainDb) * 0.05));
    const int count = byteCount / 2;
    for (int i = 0; i < count; ++i) {
        // Wrapping round would turn a loud sample into a click of the opposite sign.
        const float scaled = std::clamp(float(samples[i]) * factor, -32768.0f, 32767.0f);
        samples[i] = short(scaled);
    }
}
