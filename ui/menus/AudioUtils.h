#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace corvane::platform {
class PlaybackDevices;
}

// The virtual audio cable behind the settings popup's switch: whether the cable is among the
// playback devices, the start of its installer, and the job that waits for the cable to
// appear and then makes the device that was the default output before it the default again.
// The two jobs run on short-lived threads of their own; the check runs on the caller's.
class AudioUtils : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kLastAttempt = 61;

    // The one helper of the program, on the system's playback devices; never deleted.
    static AudioUtils *instance();

    explicit AudioUtils(std::shared_ptr<corvane::platform::PlaybackDevices> devices,
                        int pollIntervalMs = kPollIntervalMs, QObject *parent = nullptr);
    // Waits for running jobs: they use this object.
    ~AudioUtils() override;
    AudioUtils(const AudioUtils &) = delete;
    AudioUtils &operator=(const AudioUtils &) = delete;

    bool hasVirtualAudioCable();
    // True from the start of the installer until the default-output job after it has ended,
    // and while any default-output job runs: a new switch-on must start nothing then.
    bool isBusy() const;
    void startDeaultAudio();
    void startRunPlovexAudioDevice();
    // The installer: a program of that name in the application folder.
    static QString installerPath();

signals:
    // The installer was started (emitted on the installer job's thread).
    void finishRunPlovexAudio();

public slots:
    void doSetDeaultAudio();
    void doRunPlovexAudio();

private:
    void startJob(void (AudioUtils::*job)());
    bool setDefaultAudioPlaybackDevice(const QString &deviceId);

    std::shared_ptr<corvane::platform::PlaybackDevices> m_devices;
    const int m_pollIntervalMs;
    QString m_savedDefault; // written by the default-output job only, one job at a time
    std::atomic_bool m_busy { false };
    std::atomic_bool m_installing { false };
    QList<QPointer<QThread>> m_jobs; // GUI thread only
};
