#pragma once

#include "AudioSystem.h"

#include <QString>

// Whether a playback device is the virtual audio cable (or a screen-share device), judged by
// its description in lower case; '_' and '-' count as spaces.
bool isVirtualCableDescription(const QString &description);

// With "virtual_audio_enable" set: toCable makes the first cable device the default (true
// when one was found); otherwise every other device is made the default in turn.
bool switchDefaultRenderEndpoint(corvane::platform::AudioSystem &system, bool toCable);

bool setDefaultAudioEndpoint(corvane::platform::AudioSystem &system, const QString &sinkName);
