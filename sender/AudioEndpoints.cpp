/*
 * Recognises virtual cable sinks by their description and changes the default playback sink.
 * switchDefaultRenderEndpoint walks the sinks of the given audio system and leaves the change
 * itself to setDefaultAudioEndpoint, which logs a failure.
 */
#include "AudioEndpoints.h"

#include "QsLog.h"
#include "Settings.h"

bool isVirtualCableDescription(const QString &description)
{
    // Case and separators are evened out first, so "Virtual_Audio-Cable" matches as "virtual audio
    // cable".
    QString text = description.toLower();
    text.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    return text.contains(QLatin1String("virtual audio cable")) || text.contains(QLatin1String("screenshare"));
}

bool switchDefaultRenderEndpoint(corvane::platform::AudioSystem &system, bool toCable)
{
    // With virtual audio turned off, the default sink is left alone.
    if (isVirtualAudioEnabled() == 0)
        return false;
    for (const corvane::platform::AudioSinkInfo &sink : system.sinks()) {
        const bool cable = isVirtualCableDescription(sink.description);
        if (toCable && cable) {
            setDefaultAudioEndpoint(system, sink.name);
            return true;
        }
        if (!toCable && !cable)
            setDefaultAudioEndpoint(system, sink.name);
    }
    return false;
}

bool setDefaultAudioEndpoint(corvane::platform::AudioSystem &system, const QString &sinkName)
{
    QLOG_DEBUG() << "set Audio output device name is " << sinkName;
    const bool done = system.setDefaultSink(sinkName);
    if (!done) {
        QLOG_WARN() << "Setting the default playback device failed:" << system.lastError();
    }
    return done;
}
