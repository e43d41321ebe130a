/*
 * Answers questions about audio outputs through a short-lived AudioSystem connection, and starts
 * programs detached from this process. With no connection the queries return an empty list or name
 * and the change returns false, so callers cannot tell a missing sound server from an empty
 * answer.
 */
#include "PlaybackDevices.h"

#include <QProcess>

namespace corvane::platform {

namespace {

// One sound-server connection per call: the callers run seldom and on several threads.
class PulsePlaybackDevices : public PlaybackDevices {
public:
    QList<AudioSinkInfo> devices() override
    {
        const std::unique_ptr<AudioSystem> system = AudioSystem::connect();
        return system ? system->sinks() : QList<AudioSinkInfo>();
    }

    QString defaultDevice() override
    {
        const std::unique_ptr<AudioSystem> system = AudioSystem::connect();
        return system ? system->defaultSink() : QString();
    }

    bool setDefaultDevice(const QString &name) override
    {
        const std::unique_ptr<AudioSystem> system = AudioSystem::connect();
        return system && system->setDefaultSink(name);
    }

    bool startProgram(const QString &program, QString *error) override
    {
        // A detached program outlives both this local object and the calling process. The error
        // text is written only on failure, and a null error pointer is allowed.
        QProcess process;
        process.setProgram(program);
        if (process.startDetached())
            return true;
        if (error)
            *error = process.errorString();
        return false;
    }
};

} // namespace

std::shared_ptr<PlaybackDevices> systemPlaybackDevices()
{
    return std::make_shared<PulsePlaybackDevices>();
}

} // namespace corvane::platform
