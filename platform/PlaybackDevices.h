#pragma once

#include "AudioSystem.h"

#include <QList>
#include <QString>

#include <memory>

namespace corvane::platform {

// The playback devices as the virtual-audio-cable switch sees them, and the start of the
// cable's installer. Every call asks the sound server afresh, so any thread may call.
class PlaybackDevices {
public:
    virtual ~PlaybackDevices() = default;

    // The playback devices with their descriptions; empty when no sound server answers.
    virtual QList<AudioSinkInfo> devices() = 0;
    // Name of the default playback device; empty when it cannot be read.
    virtual QString defaultDevice() = 0;
    virtual bool setDefaultDevice(const QString &name) = 0;
    // Starts program directly (no shell, no arguments) and does not wait for it; false, with
    // the reason in error, when it cannot be started.
    virtual bool startProgram(const QString &program, QString *error) = 0;
};

std::shared_ptr<PlaybackDevices> systemPlaybackDevices();

} // namespace corvane::platform
