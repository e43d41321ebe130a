#pragma once

#include "AudioSystem.h"

#include <QString>

#include <atomic>
#include <memory>

// Loopback capture of what the default playback device plays. While it runs, the device is
// muted (the sound goes to the receiver instead) and, with the virtual audio cable enabled,
// the cable is the default device; both are put back when capture ends.
class AudioRecorder {
public:
    // Returns negative to end the capture.
    using Callback = int (*)(void *user, const char *data, int bytes, int sampleRate, int channels);

    static constexpr int kFragmentMs = 10;
    static constexpr int kMaxPacketBytes = 64 * 1024;

    explicit AudioRecorder(std::unique_ptr<corvane::platform::AudioSystem> system);
    AudioRecorder(const AudioRecorder &) = delete;
    AudioRecorder &operator=(const AudioRecorder &) = delete;

    void setCallback(void *user, Callback callback);
    // Blocks until stop() or a capture failure; returns 0 after stop(), negative on failure.
    int run();
    void stop() { m_stop.store(true); }

    int lastPacketBytes() const { return m_lastPacketBytes.load(); }
    int sampleRate() const { return m_sampleRate.load(); }
    int channels() const { return m_channels.load(); }

private:
    int record(const QString &sink, const QString &mutedSink, bool canMute);
    int deliver(const char *data, int bytes, int sampleRate, int channels);

    std::unique_ptr<corvane::platform::AudioSystem> m_system;
    void *m_user = nullptr;
    Callback m_callback = nullptr;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_lastPacketBytes { 0 };
    std::atomic<int> m_sampleRate { 0 };
    std::atomic<int> m_channels { 0 };
    int m_soundState = -1;
};
