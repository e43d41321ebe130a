/*
 * Runs the audio helper against a scripted set of playback devices and judges it by three traces:
 * the calls the fake recorded, the log lines and the finish signal. The default-output job reads
 * the current default, checks the devices until a virtual cable appears or the attempts run out,
 * and then sets the earlier default again. The installer job starts a program and keeps the helper
 * busy until a default-output job has followed. Tests start a job, wait until the helper is idle
 * and only then compare the traces.
 */
#include "AudioUtils.h"
#include "LogCapture.h"
#include "TestEnv.h"
#include "fakes/FakePlaybackDevices.h"

#include <QSignalSpy>
#include <QTest>

using corvane::platform::FakePlaybackDevices;
using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kSpeakers = QStringLiteral("Speakers");
const QString kCable = QStringLiteral("Virtual Audio Cable");

// Polls fast: the jobs' pauses are not what these tests look at.
constexpr int kFastPollMs = 2;

// Returns false if the helper is still busy after kWaitMs, so a job that hangs fails the test
// instead of blocking it.
bool waitIdle(const AudioUtils &audio)
{
    return waitUntil([&] { return !audio.isBusy(); }, kWaitMs);
}

} // namespace

class TestAudioUtils : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void cableIsFoundByItsName_data();
    void cableIsFoundByItsName();
    void defaultJobWaitsForCableThenRestoresEarlierDefault();
    void defaultJobGivesUpAfterLastAttemptAndStillRestores();
    void defaultJobStartsOnceWhileBusy();
    void installerStartsOnceUntilItsDefaultJobEnds();
    void installerThatCannotStartEmitsNothingAndFreesTheHelper();
};

void TestAudioUtils::cableIsFoundByItsName_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<bool>("found");
    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("speakers only") << QStringList { kSpeakers, QStringLiteral("HDMI Output") } << false;
    QTest::newRow("exact name") << QStringList { kSpeakers, kCable } << true;
    // The match ignores case, accepts text around the phrase and treats underscores as blanks, but
    // needs the whole phrase: "Virtual Audio" alone is not enough.
    QTest::newRow("capitals") << QStringList { QStringLiteral("VIRTUAL AUDIO CABLE") } << true;
    QTest::newRow("inside a longer name") << QStringList { QStringLiteral("Line 1 (Virtual Audio Cable) #2") } << true;
    QTest::newRow("underscores") << QStringList { QStringLiteral("Virtual_Audio_Cable") } << true;
    QTest::newRow("part of the phrase") << QStringList { QStringLiteral("Virtual Audio") } << false;
}

void TestAudioUtils::cableIsFoundByItsName()
{
    QFETCH(QStringList, devices);
    QFETCH(bool, found);
    // Shared with the helper, so the test can still change and read the fake while a job uses it.
    auto fake = std::make_shared<FakePlaybackDevices>();
    fake->setDevices(devices);
    AudioUtils audio(fake);
    LogCapture log;
    QCOMPARE(audio.hasVirtualAudioCable(), found);
    QCOMPARE(log.count(QStringLiteral("Find Plovex Audio ")), found ? 1 : 0);
}

void TestAudioUtils::defaultJobWaitsForCableThenRestoresEarlierDefault()
{
    // The installer's cable appears at the third check and the server moves to it.
    auto fake = std::make_shared<FakePlaybackDevices>();
    fake->setDevices({ kSpeakers });
    fake->setDefault(kSpeakers);
    // Checks 1 and 2 see only the speakers. Check 3 sees the cable, and the default moves to it,
    // as if the system had switched over by itself.
    fake->appearAfterQueries(3, { kSpeakers, kCable }, kCable);
    AudioUtils audio(fake, kFastPollMs);
    LogCapture log;

    audio.startDeaultAudio();
    QVERIFY(audio.isBusy());
    QVERIFY(waitIdle(audio));

    QCOMPARE(fake->currentDefault(), kSpeakers);
    // The default must be read before the cable arrives; read later, it would be the cable, and
    // the job would restore the wrong device.
    QCOMPARE(fake->calls(), (QStringList { QStringLiteral("read default"), QStringLiteral("set default Speakers") }));
    QCOMPARE(fake->deviceQueries(), 3);
    // The number in the log is the attempt: 3 is there and 4 is not, so the job stops checking as
    // soon as the cable is found.
    QCOMPARE(log.count(QStringLiteral("AudioUtils::doSetDeaultAudio 3")), 1);
    QCOMPARE(log.count(QStringLiteral("AudioUtils::doSetDeaultAudio 4")), 0);
    QCOMPARE(log.count(QStringLiteral("end !")), 1);
}

void TestAudioUtils::defaultJobGivesUpAfterLastAttemptAndStillRestores()
{
    auto fake = std::make_shared<FakePlaybackDevices>();
    fake->setDevices({ kSpeakers });
    fake->setDefault(kSpeakers);
    AudioUtils audio(fake, kFastPollMs);
    LogCapture log;

    audio.startDeaultAudio();
    QVERIFY(waitIdle(audio));

    QCOMPARE(fake->deviceQueries(), AudioUtils::kLastAttempt);
    // Attempt 61 is the last one. The job then ends normally, with the restore and its closing log
    // line, although no cable was found.
    QCOMPARE(log.count(QStringLiteral("AudioUtils::doSetDeaultAudio 61")), 1);
    QCOMPARE(log.count(QStringLiteral("AudioUtils::doSetDeaultAudio 62")), 0);
    QVERIFY(fake->calls().contains(QStringLiteral("set default Speakers")));
    QCOMPARE(log.count(QStringLiteral("end !")), 1);
}

void TestAudioUtils::defaultJobStartsOnceWhileBusy()
{
    auto fake = std::make_shared<FakePlaybackDevices>();
    fake->setDevices({ kSpeakers });
    fake->setDefault(kSpeakers);
    // With 61 attempts 20 ms apart the job lasts about 1.2 s, so the two calls after the first one
    // surely meet a busy helper.
    AudioUtils audio(fake, 20); // about a second of waiting for a cable that never comes
    LogCapture log;

    audio.startDeaultAudio();
    audio.startDeaultAudio();
    audio.startRunPlovexAudioDevice(); // while the default-output job runs: nothing
    QVERIFY(waitIdle(audio));

    QCOMPARE(log.count(QStringLiteral("AudioUtils::startDeaultAudio")), 1);
    // A second job would read the default again, so a single read confirms what the log count
    // says.
    QCOMPARE(fake->calls().count(QStringLiteral("read default")), 1);
    QCOMPARE(log.count(QStringLiteral("AudioUtils::startRunPlovexAudioDevice")), 0);
}

void TestAudioUtils::installerStartsOnceUntilItsDefaultJobEnds()
{
    // The settings popup's chain: the installer job, then (queued) the default-output job.
    auto fake = std::make_shared<FakePlaybackDevices>();
    fake->setDevices({ kSpeakers });
    fake->setDefault(kSpeakers);
    // No new default is given here, unlike in the waiting test, so the speakers stay the default
    // when the cable appears.
    fake->appearAfterQueries(2, { kSpeakers, kCable });
    AudioUtils audio(fake, kFastPollMs);
    QSignalSpy started(&audio, &AudioUtils::finishRunPlovexAudio);

    audio.startRunPlovexAudioDevice();
    audio.startRunPlovexAudioDevice(); // a second switch-on while the installer job runs
    QVERIFY(started.wait(kWaitMs));
    // The signal reports that the installer was started, not that the cable exists. The helper
    // stays busy after it, which blocks a further installer start.
    QVERIFY(audio.isBusy()); // the cable is not there yet: still installing
    audio.startRunPlovexAudioDevice();
    // Gives a wrongly accepted start time to show itself before the counts are compared.
    QTest::qWait(50);
    QCOMPARE(started.count(), 1);
    QCOMPARE(fake->calls().count(QStringLiteral("start ") + AudioUtils::installerPath()), 1);

    // Accepted although the helper is busy, because it is the second half of the installer's
    // sequence. A default-output job that is already running would turn the same call away.
    audio.startDeaultAudio();
    QVERIFY(waitIdle(audio));
    QCOMPARE(fake->currentDefault(), kSpeakers);

    // Once the whole sequence has ended, the installer may run again.
    audio.startRunPlovexAudioDevice();
    QVERIFY(started.wait(kWaitMs));
    // The fake's list covers the whole test, so 2 means one start per sequence.
    QCOMPARE(fake->calls().count(QStringLiteral("start ") + AudioUtils::installerPath()), 2);
}

void TestAudioUtils::installerThatCannotStartEmitsNothingAndFreesTheHelper()
{
    auto fake = std::make_shared<FakePlaybackDevices>();
    fake->failStarts(QStringLiteral("No such file or directory"));
    AudioUtils audio(fake, kFastPollMs);
    QSignalSpy started(&audio, &AudioUtils::finishRunPlovexAudio);
    LogCapture log;

    audio.startRunPlovexAudioDevice();
    // A failed start shows only in the log. The finish signal stays away, so whatever is chained
    // to it doesn't run.
    QVERIFY(log.waitFor(QStringLiteral("No such file or directory"), kWaitMs));
    QVERIFY(waitIdle(audio));
    QCOMPARE(log.count(QStringLiteral("Install virtual audio driver: ")), 1);
    QCOMPARE(started.count(), 0);

    audio.startRunPlovexAudioDevice();
    // The same capture still holds the first failure, so a count of 2 proves that the second call
    // made a new attempt and was not refused as busy.
    QVERIFY(waitUntil([&] { return log.count(QStringLiteral("Install virtual audio driver: ")) == 2; }, kWaitMs));
}

QTEST_GUILESS_MAIN(TestAudioUtils)
#include "test_audio_utils.moc"
