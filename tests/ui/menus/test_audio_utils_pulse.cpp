// The helper against a private sound server (the test launcher's, with the playback devices
// "Speakers", the default, and "Virtual_Audio_Cable"), with our installer beside the test.
#include "AudioUtils.h"
#include "AudioSystem.h"
#include "PlaybackDevices.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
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

bool soundServerAnswers()
{
    return pactl({ QStringLiteral("info") });
}

// Ends the sound server and starts it as a login would, reading the user's set-up.
bool restartSoundServer()
{
    if (QProcess::execute(QStringLiteral("pulseaudio"), { QStringLiteral("--kill") }) != 0
        || !waitUntil([] { return !soundServerAnswers(); }, kWaitMs))
        return false;
    const QStringList start { QStringLiteral("--start"), QStringLiteral("--exit-idle-time=-1") };
    return QProcess::execute(QStringLiteral("pulseaudio"), start) == 0 && waitUntil(soundServerAnswers, kWaitMs);
}

bool runInstaller(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess installer;
    installer.setProcessEnvironment(environment);
    installer.start(AudioUtils::installerPath(), QStringList());
    return installer.waitForFinished(kWaitMs) && installer.exitStatus() == QProcess::NormalExit
        && installer.exitCode() == 0;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kCableLoadLine
    = "load-module module-null-sink sink_name=virtual_audio_cable "
      "sink_properties='device.description=\"Virtual Audio Cable\"'\n";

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
    void installedCableSurvivesARestart_data();
    void installedCableSurvivesARestart();
    void installerUnderPipeWireLeavesItsCommandsThere();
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

void TestAudioUtilsPulse::installedCableSurvivesARestart_data()
{
    QTest::addColumn<QByteArray>("usersSetUp"); // the user's own default.pa; null: none
    QTest::addColumn<QStringList>("listedAfterRestart");
    QTest::newRow("no set-up of the user's") << QByteArray() << QStringList { QStringLiteral("Virtual Audio Cable") };
    // The user's last line has no line end: the cable's lines must not run into it.
    QTest::newRow("the user's own set-up")
        << QByteArray("# mine\n.include /etc/pulse/default.pa\n"
                      "load-module module-null-sink sink_name=Desk sink_properties=device.description=Desk")
        << QStringList { QStringLiteral("Virtual Audio Cable"), QStringLiteral("Desk") };
}

// Installed as a driver is: the server loads the cable at every start, from the user's
// set-up, which keeps what the user had and gains the cable once however often it is installed.
void TestAudioUtilsPulse::installedCableSurvivesARestart()
{
    QFETCH(QByteArray, usersSetUp);
    QFETCH(QStringList, listedAfterRestart);
    const QString setUp = QDir::homePath() + QStringLiteral("/.config/pulse/default.pa");
    QFile::remove(setUp);
    if (!usersSetUp.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(setUp).path()));
        QFile file(setUp);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(usersSetUp);
    }
    // No cable yet: neither the launcher's nor one that an earlier install loaded.
    unloadSinkModule(QStringLiteral("VirtualCable"));
    unloadSinkModule(QStringLiteral("virtual_audio_cable"));
    AudioUtils audio(corvane::platform::systemPlaybackDevices(), 100);
    QVERIFY(!audio.hasVirtualAudioCable());

    QVERIFY(runInstaller());
    QVERIFY(audio.hasVirtualAudioCable());
    QVERIFY(runInstaller());
    QCOMPARE(descriptions().count(QStringLiteral("Virtual Audio Cable")), 1);

    const QByteArray written = contentOf(setUp);
    if (usersSetUp.isNull())
        QVERIFY2(written.startsWith(".nofail\n.include /etc/pulse/default.pa\n"), written.constData());
    else
        QVERIFY2(written.startsWith(usersSetUp + '\n'), written.constData());
    QCOMPARE(written.count("sink_name=virtual_audio_cable"), 1);
    QVERIFY2(written.endsWith(".nofail\n" + kCableLoadLine), written.constData());

    QVERIFY(restartSoundServer());
    QVERIFY(audio.hasVirtualAudioCable());
    for (const QString &device : listedAfterRestart)
        QVERIFY2(descriptions().contains(device), qPrintable(descriptions().join(", ")));
    QCOMPARE(contentOf(setUp), written);
}

// Where PipeWire serves the sound, its pulse server's own folder holds the command, and the
// PulseAudio set-up is left alone. A stand-in for pactl answers as PipeWire's server would.
void TestAudioUtilsPulse::installerUnderPipeWireLeavesItsCommandsThere()
{
    QTemporaryDir bin;
    QFile pactlStandIn(bin.filePath(QStringLiteral("pactl")));
    QVERIFY(pactlStandIn.open(QIODevice::WriteOnly));
    pactlStandIn.write("#!/bin/sh\n"
                       "here=$(dirname \"$0\")\n"
                       "case \"$1\" in\n"
                       "info) echo 'Server Name: PulseAudio (on PipeWire 1.0.5)' ;;\n"
                       "list) cat \"$here/sinks\" 2>/dev/null ;;\n"
                       "load-module) shift; echo \"$*\" >>\"$here/loaded\";\n"
                       "    printf '7\\tvirtual_audio_cable\\tPipeWire\\ts16le 2ch\\tIDLE\\n' >>\"$here/sinks\" ;;\n"
                       "esac\n");
    pactlStandIn.close();
    QVERIFY(pactlStandIn.setPermissions(pactlStandIn.permissions() | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString path = bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH"));
    environment.insert(QStringLiteral("PATH"), path);
    const QString commands = environment.value(QStringLiteral("XDG_CONFIG_HOME"))
        + QStringLiteral("/pipewire/pipewire-pulse.conf.d/virtual-audio-cable.conf");
    const QString pulseSetUp = QDir::homePath() + QStringLiteral("/.config/pulse/default.pa");
    QFile::remove(pulseSetUp);

    QVERIFY(runInstaller(environment));
    QVERIFY(runInstaller(environment));
    QCOMPARE(contentOf(commands),
             QByteArray("pulse.cmd = [\n"
                        "    { cmd = \"load-module\" args = \"module-null-sink sink_name=virtual_audio_cable "
                        "sink_properties='device.description=\\\"Virtual Audio Cable\\\"'\" flags = [ \"nofail\" ] }\n"
                        "]\n"));
    QCOMPARE(contentOf(bin.filePath(QStringLiteral("loaded"))), kCableLoadLine.mid(int(qstrlen("load-module "))));
    QVERIFY(!QFile::exists(pulseSetUp));
}

QTEST_GUILESS_MAIN(TestAudioUtilsPulse)
#include "test_audio_utils_pulse.moc"
