// The helper against a private sound server (the test launcher's, with the playback devices
// "Speakers", the default, and "Virtual_Audio_Cable"), with our installer beside the test.
#include "AudioUtils.h"
#include "AudioSystem.h"
#include "PlaybackDevices.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

bool pactl(const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// Unloads the module that provides the sink; true when it was found.
bool unloadSinkModule(const QString &sinkName)
{
    QString modules;
    if (!pactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules") }, &modules))
        return false;
    for (const QString &line : modules.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("sink_name=") + sinkName + QLatin1Char(' ')))
            return pactl({ QStringLiteral("unload-module"), line.section(QLatin1Char('\t'), 0, 0) });
    }
    return false;
}

QStringList descriptions()
{
    QStringList list;
    for (const corvane::platform::AudioSinkInfo &device : corvane::platform::systemPlaybackDevices()->devices())
        list << device.description;
    return list;
}

} // namespace

class TestAudioUtilsPulse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void installerAddsCableAndDefaultOutputStays();
};

void TestAudioUtilsPulse::installerAddsCableAndDefaultOutputStays()
{
    QVERIFY2(QFileInfo(AudioUtils::installerPath()).isExecutable(), qPrintable(AudioUtils::installerPath()));
    AudioUtils audio(corvane::platform::systemPlaybackDevices(), 100);
    QVERIFY(audio.hasVirtualAudioCable());

    QVERIFY(unloadSinkModule(QStringLiteral("VirtualCable")));
    QVERIFY(!audio.hasVirtualAudioCable());

    // As the settings popup chains them: installer, then the default-output job.
    connect(&audio, &AudioUtils::finishRunPlovexAudio, &audio, &AudioUtils::startDeaultAudio);
    QSignalSpy started(&audio, &AudioUtils::finishRunPlovexAudio);
    audio.startRunPlovexAudioDevice();
    QVERIFY(started.wait(kWaitMs));
    QVERIFY(waitUntil([&] { return !audio.isBusy(); }, kWaitMs * 3));

    QVERIFY(audio.hasVirtualAudioCable());
    QVERIFY2(descriptions().contains(QStringLiteral("Virtual Audio Cable")), qPrintable(descriptions().join(", ")));
    QCOMPARE(corvane::platform::systemPlaybackDevices()->defaultDevice(), QStringLiteral("Speakers"));

    // Running the installer again adds no second cable.
    audio.startRunPlovexAudioDevice();
    QVERIFY(started.wait(kWaitMs));
    QVERIFY(waitUntil([&] { return !audio.isBusy(); }, kWaitMs * 3));
    QCOMPARE(descriptions().count(QStringLiteral("Virtual Audio Cable")), 1);
}

QTEST_GUILESS_MAIN(TestAudioUtilsPulse)
#include "test_audio_utils_pulse.moc"
