/*
 * Tests the sound path end to end on a running sound server: pacat plays a tone, desktop_audio
 * captures and encodes it, and a local receiver collects the datagrams for decoding. pactl shows
 * which sink is the default and whether the speakers are muted, during capture and after the stop.
 * The server must offer the sinks Speakers and VirtualCable, with Speakers as the default.
 * Settings are saved before the recorder starts, and the receiver is bound before that too, since
 * the numbering is checked from the first datagram.
 */
#include "AacToneProbe.h"
#include "BoxDatagramReceiver.h"
#include "DataFolder.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_audio.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

const quint16 kDataPort = 50000;
using corvane::test::kWaitMs;

// If pactl cannot start or takes longer than five seconds, the result is whatever it printed so
// far, possibly nothing, so a comparison fails instead of hanging.
QString pactl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString defaultSink()
{
    return pactl({ QStringLiteral("get-default-sink") });
}

bool speakersMuted()
{
    // Any other answer, including no output, counts as not muted.
    return pactl({ QStringLiteral("get-sink-mute"), QStringLiteral("Speakers") }).endsWith(QLatin1String("yes"));
}

// The condition is evaluated again after the loop, so success during the last wait still counts;
// it must therefore bear being called repeatedly. qWait() keeps the event loop running meanwhile.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(20);
    return condition();
}

// Takes a copy because it sorts. The list must not be empty; with an even count the upper middle
// value is returned, the sixth of ten.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The last second of decoded sound in windows of a tenth of a second (none when shorter):
// a loaded machine may starve the player for a moment, and a window of silence then is not
// a wrong level, so tests look at the median.
struct ToneWindows {
    QVector<double> levels;
    QVector<double> frequencies;
};

ToneWindows lastSecond(const AacToneProbe &probe)
{
    constexpr int kWindow = 4410;
    ToneWindows windows;
    const int size = probe.samples().size();
    // With 50000 samples the ten windows start at 5900. With fewer than 44100 the start is
    // negative and both lists stay empty.
    for (int start = size - 10 * kWindow; start >= 0 && start < size; start += kWindow) {
        windows.levels << probe.levelDb(start, kWindow);
        windows.frequencies << probe.frequencyHz(start, 44100, kWindow);
    }
    return windows;
}

quint16 sequenceOf(const QByteArray &datagram)
{
    // Bytes 2 and 3, big-endian; the datagram must be at least four bytes long.
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(datagram.constData()) + 2);
}

} // namespace

class TestDesktopAudio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
        // The tests compare the default after each run with this name, so a different starting
        // point would fail them later for the wrong reason.
        QCOMPARE(defaultSink(), QStringLiteral("Speakers"));
        m_toneFile = QDir::temp().filePath(QStringLiteral("tone.f32"));
        QFile file(m_toneFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Raw samples without a header, so the player's arguments must name the same format, rate
        // and channel count.
        file.write(makeToneFloat(1000, 0.5, 44100, 2, 44100 * 20));
    }

    void sendsTheDefaultDevicesSound_data()
    {
        QTest::addColumn<bool>("cable");
        QTest::addColumn<int>("volume");
        QTest::addColumn<double>("levelDb");
        QTest::newRow("virtual cable, volume 100") << true << 100 << -9.03;
        QTest::newRow("speakers, volume 50") << false << 50 << -24.03;
    }
    void sendsTheDefaultDevicesSound()
    {
        QFETCH(bool, cable);
        QFETCH(int, volume);
        QFETCH(double, levelDb);
        saveSetting(QStringLiteral("virtual_audio_enable"), cable ? QStringLiteral("1") : QStringLiteral("0"));
        saveSetting(QStringLiteral("/other/volume"), QString::number(volume));

        ReceiverBox box;
        BoxDatagramReceiver *receiver = box.audioReceiver(kDataPort);
        QVERIFY(receiver->isBound());
        auto audio = std::make_unique<desktop_audio>(box.address().toString(), kDataPort);
        audio->startRecorder();
        const QString captured = cable ? QStringLiteral("VirtualCable") : QStringLiteral("Speakers");
        // The player names no device and so plays to the default one. It may start only after the
        // recorder has switched, or the tone could go to a sink that is not captured.
        QVERIFY(waitFor([&] { return defaultSink() == captured; }, kWaitMs));

        QProcess player;
        player.start(QStringLiteral("pacat"), { QStringLiteral("--playback"), QStringLiteral("--format=float32le"),
                                                 QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                                                 m_toneFile });
        QVERIFY(player.waitForStarted());
        QVERIFY(receiver->waitForDatagrams(90, kWaitMs));
        // The player starts in its own time: wait until the last second sent is all tone.
        AacToneProbe live(AacToneProbe::announcedConfig());
        // Kept between polls, so each datagram is decoded once and in order; the decoder carries
        // state from one frame to the next.
        int decoded = 0;
        QVERIFY(waitFor(
            [&] {
                for (; decoded < receiver->datagrams().size(); ++decoded) {
                    if (receiver->datagrams().at(decoded).size() > 12)
                        live.decode(receiver->datagrams().at(decoded).mid(12));
                }
                const QVector<double> levels = lastSecond(live).levels;
                // The quietest of the ten windows must be above -60, well under the -24.03
                // expected at volume 50, so this waits for sound without judging its level.
                return !levels.isEmpty() && *std::min_element(levels.begin(), levels.end()) > -60;
            },
            kWaitMs));
        // Muting the speakers is only possible while the capture comes from the cable:
        // a muted null sink would give a silent monitor.
        QCOMPARE(speakersMuted(), cable);

        if (cable) { // pausing drops the sound; resuming continues the numbering
            audio->setPaused(true);
            QVERIFY(receiver->waitForQuiet(300, kWaitMs)); // a chunk on its way may still come
            // Counted after the quiet spell, so datagrams already on their way do not look like
            // sound sent during the pause.
            const int atPause = receiver->datagrams().size();
            QTest::qWait(300);
            QCOMPARE(receiver->datagrams().size(), atPause);
            audio->setPaused(false);
            // These datagrams let the loop below check the numbering across the pause: it expects
            // sequence and index to agree, so a number used up while paused would show as a gap.
            QVERIFY(receiver->waitForDatagrams(atPause + 30, kWaitMs));
        }
        // Stopped before the player is killed; otherwise the last second captured could end in
        // silence and spoil the level.
        audio->stopRecorder();
        audio.reset();
        player.kill();
        player.waitForFinished();

        // Both must be back as before the start, whichever device was captured.
        QCOMPARE(defaultSink(), QStringLiteral("Speakers"));
        QVERIFY(!speakersMuted());

        AacToneProbe probe(AacToneProbe::announcedConfig()); // all that the receiver knows
        const QList<QByteArray> &datagrams = receiver->datagrams();
        for (int i = 0; i < datagrams.size(); ++i) {
            const QByteArray &datagram = datagrams[i];
            QVERIFY(datagram.size() > 12 && datagram.size() <= 2048);
            QCOMPARE(datagram.left(2), QByteArray("\x80\x60", 2));
            QCOMPARE(datagram.mid(8, 4), QByteArray("\x01\x00\x00\x00", 4));
            // The receiver's list starts with the first datagram sent, so a lost, repeated or
            // swapped one breaks the match.
            QCOMPARE(int(sequenceOf(datagram)), i);
            QVERIFY(probe.decode(datagram.mid(12)));
        }
        QCOMPARE(probe.frameSizes(), QVector<int>(probe.frameSizes().size(), AacToneProbe::kFrameSamples));
        // The tone fills the last second before the stop.
        const ToneWindows windows = lastSecond(probe);
        QVERIFY(!windows.levels.isEmpty());
        // In the cable case the last second may span the pause, and the median keeps a window
        // disturbed by that break from deciding the result.
        QVERIFY2(qAbs(median(windows.levels) - levelDb) < 1.5, qPrintable(QString::number(median(windows.levels))));
        QVERIFY2(qAbs(median(windows.frequencies) - 1000) < 10,
                 qPrintable(QString::number(median(windows.frequencies))));
    }

    void mutedSpeakersStayMuted()
    {
        saveSetting(QStringLiteral("virtual_audio_enable"), QStringLiteral("1"));
        // Muted before the start, as a user might have done; the recorder must not take this mute
        // for its own and lift it at the stop.
        pactl({ QStringLiteral("set-sink-mute"), QStringLiteral("Speakers"), QStringLiteral("1") });
        ReceiverBox box;
        BoxDatagramReceiver *receiver = box.audioReceiver(kDataPort);
        desktop_audio audio(box.address().toString(), kDataPort);
        audio.startRecorder();
        // Waits for real traffic, so the stop ends a capture that was under way.
        QVERIFY(receiver->waitForDatagrams(5, kWaitMs));
        audio.stopRecorder();
        QVERIFY(speakersMuted());
        QCOMPARE(defaultSink(), QStringLiteral("Speakers"));
        // Undoes the test's own mute, as the sound server keeps it beyond this process.
        pactl({ QStringLiteral("set-sink-mute"), QStringLiteral("Speakers"), QStringLiteral("0") });
    }

private:
    QString m_toneFile;
};

QTEST_GUILESS_MAIN(TestDesktopAudio)
#include "test_desktop_audio.moc"
