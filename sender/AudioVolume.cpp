/*
 * Turns a volume into decibels, the decibels into a linear factor, and multiplies samples by it.
 */
#include "AudioVolume.h"

#include <algorithm>
#include <cmath>

float volumeGainDb(int volume)
{
    // Volume 50 gives 15 - 30 = -15 dB, a factor of about 0.178.
    float gain = float(volume) * 30.0f / 100.0f - 30.0f;
    if (gain <= -30.0f)
        gain = -144.0f;
    return gain;
}

float volumeGainFactor(int volume)
{
    return float(std::pow(10.0, double(volumeGainDb(volume)) * 0.05));
}

void applyVolume(int16_t *samples, int sampleCount, int volume)
{
    if (volume == 100)
        return;
    const float factor = volumeGainFactor(volume);
    for (int i = 0; i < sampleCount; ++i) {
        const float scaled = float(samples[i]) * factor;
        samples[i] = int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
    }
}
