/*
 * Runs the recorder against the scripted sound server and checks what it hands on and how it
 * leaves the devices. run() is called directly and returns when the script fails a read, so the
 * results can be examined right afterwards. Deliveries collect in a global list that init()
 * empties, along with the settings file, before each test. Checks on the state during capture sit
 * in the packet callbacks, because the recorder restores the devices when capture ends.
 */
#include "AudioRecorder.h"
#include "DataFolder.h"
#include "FakeAudioSystem.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QFile>
#include <QtTest>

namespace {

struct Delivery {
    QByteArray bytes;
    int sampleRate;
    int channels;
};

QList<Delivery> g_deliveries;

// Copies the bytes, so a delivery stays readable whatever happens to the recorder's buffer after
// the call.
int collect(void *, const char *data, int bytes, int sampleRate, int channels)
{
    g_deliveries.append({ QByteArray(data, bytes), sampleRate, channels });
    return 0;
}

QByteArray floats(const QVector<float> &values)
{
    return QByteArray(reinterpret_cast<const char *>(values.constData()), values.size() * int(sizeof(float)));
}

} // namespace

class TestAudioRecorder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
    }
    // Without this, a switch saved by one test, such as virtual_audio_enable, would carry over
    // into the next.
    void init()
    {
        QFile::remove(settingsFilePath());
        g_deliveries.clear();
    }

    void sixChannelsGiveTheFrontPair()
    {
        auto system = std::make_unique<FakeAudioSystem>();
        system->format = { 48000, 6, 32 };
        // Two frames of six channels. The first two samples of each remain, 1, 2 and 11, 12: four
        // floats, hence the 16 bytes expected below.
        system->packets = { { floats({ 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16 }), {} } };
        AudioRecorder recorder(std::move(system));
        recorder.setCallback(nullptr, collect);
        QCOMPARE(recorder.run(), -1); // the script ends in a capture failure
        QCOMPARE(g_deliveries.size(), 1);
        QCOMPARE(g_deliveries[0].bytes, floats({ 1, 2, 11, 12 }));
        QCOMPARE(g_deliveries[0].channels, 2);
        QCOMPARE(g_deliveries[0].sampleRate, 48000);
        QCOMPARE(recorder.lastPacketBytes(), 16);
    }

    void soundSwitchMutesAndCaptureEndRestores()
    {
        auto system = std::make_unique<FakeAudioSystem>();
        // Taken before the move, since the unique_ptr is empty afterwards; it is valid while the
        // recorder keeps the system.
        FakeAudioSystem *fake = system.get();
        const QByteArray packet = floats({ 0.5f, -0.5f });
        // The callbacks flip the switch between reads of one running capture. The first finds the
        // speakers already muted; the third finds them audible again before it turns sound back
        // on.
        fake->packets = {
            { packet, [&] { QCOMPARE(fake->isMuted("Speakers"), 1); } },
            { packet, [] { saveSetting(QStringLiteral("sound_enable"), QStringLiteral("0")); } },
            { packet, [&] {
                 QCOMPARE(fake->isMuted("Speakers"), 0);
                 saveSetting(QStringLiteral("sound_enable"), QStringLiteral("1"));
             } },
            { QByteArray(), {} },
        };
        AudioRecorder recorder(std::move(system));
        recorder.setCallback(nullptr, collect);
        QCOMPARE(recorder.run(), -1);
        // Three packets carry bytes, so one of them was dropped.
        QCOMPARE(g_deliveries.size(), 2); // nothing handed on while sound is off
        QCOMPARE(fake->isMuted("Speakers"), 0);
        QCOMPARE(fake->defaultName, QStringLiteral("Speakers"));
        // Mute at the start, unmute on sound off, mute on sound on, then unmute and set the
        // default at the end. The default is written back even though it did not change here.
        QCOMPARE(fake->calls, (QStringList { "mute Speakers 1", "mute Speakers 0", "mute Speakers 1",
                                             "mute Speakers 0", "default Speakers" }));
    }

    void alreadyMutedStaysMuted()
    {
        auto system = std::make_unique<FakeAudioSystem>();
        FakeAudioSystem *fake = system.get();
        // A mute that was there before the run must survive it, so the recorder may log no mute
        // call, not even a matching pair.
        fake->muted["Speakers"] = true;
        fake->packets = { { floats({ 0.1f, 0.1f }), {} } };
        AudioRecorder recorder(std::move(system));
        recorder.setCallback(nullptr, collect);
        recorder.run();
        QCOMPARE(fake->isMuted("Speakers"), 1);
        QVERIFY(!fake->calls.join(' ').contains("mute"));
    }

    void capturesTheCableWhileItIsTheDefault_data()
    {
        QTest::addColumn<bool>("cableEnabled");
        QTest::addColumn<bool>("softMute");
        QTest::addColumn<QString>("captured");
        QTest::addColumn<bool>("speakersMuted");
        // Capture comes from the cable, so muting the speakers cannot silence it, even with soft
        // mute.
        QTest::newRow("cable, soft mute") << true << true << "VirtualCable" << true;
        QTest::newRow("no cable, hardware mute") << false << false << "Speakers" << true;
        // Muting a software-muted device would silence its own monitor.
        QTest::newRow("no cable, soft mute") << false << true << "Speakers" << false;
    }
    void capturesTheCableWhileItIsTheDefault()
    {
        QFETCH(bool, cableEnabled);
        QFETCH(bool, softMute);
        QFETCH(QString, captured);
        QFETCH(bool, speakersMuted);
        saveSetting(QStringLiteral("virtual_audio_enable"), cableEnabled ? "1" : "0");
        auto system = std::make_unique<FakeAudioSystem>();
        FakeAudioSystem *fake = system.get();
        fake->sinkList[0].muteSilencesMonitor = softMute;
        // Checked from inside the capture: after run() the default and the mute are already
        // restored, and a device that was never switched would look the same.
        fake->packets = { { floats({ 0.1f, 0.1f }), [&] {
                               QCOMPARE(fake->defaultName, captured);
                               QCOMPARE(fake->isMuted("Speakers"), int(speakersMuted));
                           } } };
        AudioRecorder recorder(std::move(system));
        recorder.setCallback(nullptr, collect);
        recorder.run();
        // The recorded sink outlasts the restore, so it can still be compared after the run.
        QCOMPARE(fake->capturedSink, captured);
        QCOMPARE(fake->defaultName, QStringLiteral("Speakers"));
        QCOMPARE(fake->isMuted("Speakers"), 0);
    }

    void largePacketsGoInWholeFramePieces()
    {
        auto system = std::make_unique<FakeAudioSystem>();
        system->format = { 48000, 2, 32 };
        // 102408 bytes, or 12801 stereo frames of 8 bytes: one frame more than 100 KiB, which has
        // to arrive as two deliveries.
        const QByteArray big(100 * 1024 + 8, '\x01');
        system->packets = { { big, {} } };
        AudioRecorder recorder(std::move(system));
        recorder.setCallback(nullptr, collect);
        recorder.run();
        QCOMPARE(g_deliveries.size(), 2);
        QByteArray joined;
        for (const Delivery &delivery : g_deliveries) {
            QVERIFY(delivery.bytes.size() <= AudioRecorder::kMaxPacketBytes);
            // A piece that ended inside a frame would make the next one start with the wrong
            // channel or in the middle of a float.
            QCOMPARE(delivery.bytes.size() % 8, 0);
            joined += delivery.bytes;
        }
        // Nothing is lost, repeated or reordered at the cut.
        QCOMPARE(joined, big);
    }

    void noDefaultDeviceCapturesNothing()
    {
        auto system = std::make_unique<FakeAudioSystem>();
        FakeAudioSystem *fake = system.get();
        // An empty name stands for a sound server without a default device. The run must fail
        // without touching mute or default.
        fake->defaultName.clear();
        AudioRecorder recorder(std::move(system));
        QCOMPARE(recorder.run(), -1);
        QVERIFY(fake->calls.isEmpty());
        QVERIFY(fake->capturedSink.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAudioRecorder)
#include "test_audio_recorder.moc"
