/*
 * Records the default playback device through a loopback stream and feeds the samples to a
 * callback on the thread that calls run(). run() remembers the device and its mute state, lets the
 * cable take over as default, and puts both back after record() returns. record() reads packets,
 * keeps at most two channels and hands them to deliver(), which splits large ones. The callback
 * must be set beforehand, and a stop() counts only after run() has cleared the flag.
 */
#include "AudioRecorder.h"

#include "AudioEndpoints.h"
#include "QsLog.h"
#include "Settings.h"

#include <QThread>

#include <cstring>

using corvane::platform::AudioSystem;

namespace {

constexpr int kBytesPerSample = 4; // 32-bit float

bool muteSilencesMonitor(AudioSystem &system, const QString &sink)
{
    for (const corvane::platform::AudioSinkInfo &info : system.sinks()) {
        if (info.name == sink)
            return info.muteSilencesMonitor;
    }
    // A sink missing from the list counts as one whose mute silences the monitor, so run() leaves
    // it unmuted rather than capture silence.
    return true;
}

} // namespace

AudioRecorder::AudioRecorder(std::unique_ptr<AudioSystem> system)
    : m_system(std::move(system))
{
}

void AudioRecorder::setCallback(void *user, Callback callback)
{
    m_user = user;
    m_callback = callback;
}

int AudioRecorder::run()
{
    m_stop.store(false);
    if (!m_system) {
        QLOG_WARN() << "No sound server, sound is not captured:" << AudioSystem::connectError();
        return -1;
    }
    const QString device = m_system->defaultSink();
    if (device.isEmpty()) {
        QLOG_WARN() << "No default playback device, sound is not captured";
        return -1;
    }
    switchDefaultRenderEndpoint(*m_system, true);
    // Asked again because the switch may have changed the default; if none is reported now, the
    // original device is captured.
    QString captureSink = m_system->defaultSink();
    if (captureSink.isEmpty())
        captureSink = device;

    // A software mute silences the device's monitor too; then muting would send silence.
    const bool canMute = captureSink != device || !muteSilencesMonitor(*m_system, device);
    if (!canMute) {
        QLOG_INFO() << "Playback device" << device << "stays unmuted: muting it would silence the capture";
    }
    // A negative state means it could not be told, and then both the mute here and the restore
    // after capture are skipped.
    const int mutedAtStart = m_system->isMuted(device);
    if (canMute && mutedAtStart == 0)
        m_system->setMuted(device, true);

    const int result = record(captureSink, device, canMute);

    // Reached after a failed capture too, because record() reports failure by its result. The
    // state is read afresh since record() may have changed the mute meanwhile.
    if (mutedAtStart >= 0 && m_system->isMuted(device) != mutedAtStart)
        m_system->setMuted(device, mutedAtStart == 1);
    setDefaultAudioEndpoint(*m_system, device);
    return result;
}

int AudioRecorder::record(const QString &sink, const QString &mutedSink, bool canMute)
{
    std::unique_ptr<corvane::platform::LoopbackStream> stream = m_system->openLoopback(sink, kFragmentMs);
    if (!stream) {
        QLOG_WARN() << "Loopback capture of" << sink << "failed:" << m_system->lastError();
        return -1;
    }
    const corvane::platform::CaptureFormat format = stream->format();
    const int frameBytes = format.bytesPerFrame();
    QLOG_DEBUG() << QString::asprintf("AudioRecorder::nChannels %d, nSamplesPerSec %d , wBitsPerSample %d, "
                                      "nAvgBytesPerSec %d\n",
                                      format.channels, format.sampleRate, format.bitsPerSample,
                                      frameBytes * format.sampleRate);
    // The copying below relies on four-byte samples, so other formats end the capture here.
    if (format.channels < 1 || format.sampleRate <= 0 || format.bitsPerSample != 32)
        return -1;

    QByteArray packet;
    QByteArray reduced;
    while (!m_stop.load()) {
        const int bytes = stream->readPacket(packet);
        if (bytes < 0) {
            QLOG_WARN() << "Loopback capture ended:" << m_system->lastError();
            return -1;
        }
        // No data yet: the short sleep keeps the loop from spinning while it still notices stop()
        // quickly.
        if (bytes == 0) {
            QThread::msleep(2);
            continue;
        }
        const int frames = bytes / frameBytes;
        const char *data = packet.constData();
        int channels = format.channels;
        if (channels > 2) { // the receiver gets the front pair only
            // With six channels and 24-byte frames, frame 2 is copied from offset 48 to offset 16.
            reduced.resize(frames * 2 * kBytesPerSample);
            for (int i = 0; i < frames; ++i)
                std::memcpy(reduced.data() + i * 2 * kBytesPerSample, data + i * frameBytes, 2 * kBytesPerSample);
            data = reduced.constData();
            channels = 2;
        }

        const int sound = isSoundEnabled();
        // The mute is touched only when the setting changes, so a mute changed by the user in
        // between is left alone.
        if (sound != m_soundState) {
            m_soundState = sound;
            const int wantMuted = sound == 1 ? 1 : 0;
            if (canMute && m_system->isMuted(mutedSink) != wantMuted)
                m_system->setMuted(mutedSink, wantMuted == 1);
            QLOG_DEBUG() << "SetMute false";
        }
        if (m_callback && m_soundState != 0) {
            const int result = deliver(data, frames * channels * kBytesPerSample, format.sampleRate, channels);
            if (result < 0)
                return result;
        }
    }
    return 0;
}

int AudioRecorder::deliver(const char *data, int bytes, int sampleRate, int channels)
{
    // The consumer works in chunks of at most 64 KiB; larger packets go in whole frames.
    const int frameBytes = channels * kBytesPerSample;
    // Rounded down to whole frames. With 8-byte stereo frames the limit is 65536, so 150000 bytes
    // go out as 65536, 65536 and 18928.
    const int pieceLimit = kMaxPacketBytes - kMaxPacketBytes % frameBytes;
    for (int offset = 0; offset < bytes; offset += pieceLimit) {
        const int piece = qMin(pieceLimit, bytes - offset);
        m_sampleRate.store(sampleRate);
        m_channels.store(channels);
        m_lastPacketBytes.store(piece);
        const int result = m_callback(m_user, data + offset, piece, sampleRate, channels);
        if (result < 0)
            return result;
    }
    return 0;
}
