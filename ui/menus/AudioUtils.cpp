/*
 * Looks for the virtual audio cable among the playback devices and runs two background jobs for
 * it. The installer job starts a program and, on success, emits finishRunPlovexAudio; whoever
 * receives that signal has to call startDeaultAudio to go on. m_busy covers the default-output
 * job, while m_installing stays set from the installer's start to the end of the job after it. The
 * start methods belong on the GUI thread, as startJob edits m_jobs without a lock.
 */
#include "AudioUtils.h"

#include "PlaybackDevices.h"
#include "QsLog.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The cable's name holds this phrase; sound servers often write '_' or '-' for blanks.
bool isVirtualAudioCableName(const QString &name)
{
    // After these two steps "Virtual_Audio-Cable" reads "virtual audio cable" and matches.
    QString text = name.toLower();
    text.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    return text.contains(QLatin1String("virtual audio cable"));
}

} // namespace

AudioUtils *AudioUtils::instance()
{
    // Created once even when first called from several threads at a time.
    static AudioUtils *const s_instance = new AudioUtils(corvane::platform::systemPlaybackDevices());
    return s_instance;
}

AudioUtils::AudioUtils(std::shared_ptr<corvane::platform::PlaybackDevices> devices, int pollIntervalMs,
                       QObject *parent)
    : QObject(parent)
    , m_devices(std::move(devices))
    , m_pollIntervalMs(pollIntervalMs)
{
}

AudioUtils::~AudioUtils()
{
    // A finished thread deletes itself and leaves a null pointer here. A job that is still polling
    // holds the destructor up until its loop ends.
    for (const QPointer<QThread> &job : qAsConst(m_jobs)) {
        if (job)
            job->wait();
    }
}

bool AudioUtils::hasVirtualAudioCable()
{
    for (const corvane::platform::AudioSinkInfo &device : m_devices->devices()) {
        if (isVirtualAudioCableName(device.description)) {
            QLOG_DEBUG() << "Find Plovex Audio " << device.description;
            return true;
        }
    }
    return false;
}

bool AudioUtils::isBusy() const
{
    return m_busy.load() || m_installing.load();
}

QString AudioUtils::installerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VirtualAudioCable");
}

void AudioUtils::startDeaultAudio()
{
    // exchange tests and sets in one step, so of two quick calls only one starts a job.
    // m_installing is not checked, because this is the job that follows the installer.
    if (m_busy.exchange(true))
        return;
    QLOG_DEBUG() << "AudioUtils::startDeaultAudio";
    startJob(&AudioUtils::doSetDeaultAudio);
}

void AudioUtils::startRunPlovexAudioDevice()
{
    // One installer at a time: it stays "installing" until the default-output job that
    // follows it has ended (or it failed to start).
    if (m_busy.load() || m_installing.exchange(true))
        return;
    QLOG_DEBUG() << "AudioUtils::startRunPlovexAudioDevice";
    startJob(&AudioUtils::doRunPlovexAudio);
}

void AudioUtils::startJob(void (AudioUtils::*job)())
{
    QThread *thread = QThread::create([this, job] { (this->*job)(); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Null entries are threads already finished and deleted; dropping them keeps the list from
    // growing.
    m_jobs.removeAll(QPointer<QThread>());
    m_jobs.append(thread);
    thread->start(QThread::InheritPriority);
}

void AudioUtils::doSetDeaultAudio()
{
    m_busy.store(true);
    QLOG_DEBUG() << "AudioUtils::doSetDeaultAudio";
    // Read before the wait, because the default output may change once the cable appears.
    m_savedDefault = m_devices->defaultDevice();
    // The check comes before the sleep, so 61 attempts hold 60 sleeps: about a minute at 1000 ms
    // each.
    for (int attempt = 1;; ++attempt) {
        QLOG_DEBUG() << "AudioUtils::doSetDeaultAudio" << attempt;
        if (hasVirtualAudioCable() || attempt >= kLastAttempt)
            break;
        QThread::msleep(static_cast<unsigned long>(m_pollIntervalMs));
    }
    // An empty identifier means there is no earlier default to go back to. Otherwise it is set
    // whether or not the cable turned up.
    if (!m_savedDefault.isEmpty())
        setDefaultAudioPlaybackDevice(m_savedDefault);
    QLOG_DEBUG() << "AudioUtils::doSetDeaultAudio" << " end !";
    m_installing.store(false);
    m_busy.store(false);
}

void AudioUtils::doRunPlovexAudio()
{
    QLOG_DEBUG() << "Install virtual audio  driver...";
    const QString path = installerPath();
    QString error;
    const bool started = m_devices->startProgram(path, &error);
    QLOG_DEBUG() << "Install virtual audio driver: " << path << (started ? QStringLiteral("started") : error);
    // No default-output job follows a failed start, so the flag is cleared here; after a good
    // start doSetDeaultAudio clears it.
    if (!started) {
        m_installing.store(false);
        return;
    }
    emit finishRunPlovexAudio();
}

bool AudioUtils::setDefaultAudioPlaybackDevice(const QString &deviceId)
{
    QLOG_DEBUG() << "set Audio output device name is " << deviceId;
    return m_devices->setDefaultDevice(deviceId);
}
