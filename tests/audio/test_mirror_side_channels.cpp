/*
 * Runs a whole mirroring session against a scripted box and watches its side channels by counting
 * the datagrams that reach the sound and cursor receivers. The box's replies are scripted and its
 * receivers created before startRTSP(), so the run finds its ports answered. One test takes the
 * channels through start, pause, resume and stop; the other shows that sound goes on without the
 * cursor channel.
 */
#include "BoxControlSession.h"
#include "BoxDatagramReceiver.h"
#include "BoxMirrorData.h"
#include "BoxReverseInput.h"
#include "DataFolder.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "TestPlist.h"
#include "desktop_rtsp.h"

#include <QtTest>

namespace {

// Stands both in the audio SETUP reply and in the receiver the tests listen on; the two must agree
// or no sound is seen.
const quint16 kDataPort = 50000;
using corvane::test::kWaitMs;

// Has to be called before the run starts, as it sets the replies the run will get. Without
// announceMousePort the reply has no mousePort entry at all, rather than one of zero.
void scriptBox(ReceiverBox &box, bool announceMousePort)
{
    BoxControlSession *control = box.controlSession();
    control->setVideoSetupReply(testplist::stringDict({ { "casting_win_width", "1920" },
                                                        { "casting_win_height", "1080" },
                                                        { "Framerate", "20" },
                                                        { "feature", "0" } }));
    QList<QPair<QByteArray, quint64>> ports { { "type", 96 }, { "dataPort", kDataPort }, { "controlPort", 50001 } };
    if (announceMousePort)
        ports.append({ "mousePort", 51050 });
    control->setAudioSetupReply(testplist::streamsOfUInts(ports));
    box.mirrorData();
}

// Empties the receiver first, so the result covers just the next ms milliseconds. Earlier
// datagrams are lost to the caller.
int countWithin(BoxDatagramReceiver *receiver, int ms)
{
    receiver->clear();
    QTest::qWait(ms);
    return receiver->datagrams().size();
}

} // namespace

// A mirroring run starts sound, cursor channel and reverse input from the ports of the
// audio SETUP, pauses and resumes them with the video, and ends them with the run.
class TestMirrorSideChannels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
        // Queued signal connections can pass a QString* only once the type is registered under its
        // name.
        qRegisterMetaType<QString *>("QString*");
    }

    void runCarriesSoundCursorAndInput()
    {
        ReceiverBox box;
        scriptBox(box, true);
        BoxDatagramReceiver *sound = box.audioReceiver(kDataPort);
        BoxDatagramReceiver *cursor = box.cursorReceiver();
        BoxReverseInput *input = box.reverseInput();

        desktop_rtsp run(box.address().toString().toLatin1().constData(), 0, false);
        run.startRTSP();
        QVERIFY(sound->waitForDatagrams(10, kWaitMs));
        QVERIFY(cursor->waitForDatagrams(10, kWaitMs));
        QVERIFY(input->waitForClient(kWaitMs));

        // A chunk already being encoded may still go out after the pause; then nothing.
        run.pauseMirror();
        // Quiet is awaited first to let late chunks through; the counts below then need a further
        // 300 ms with nothing at all.
        QVERIFY(sound->waitForQuiet(300, kWaitMs));
        QVERIFY(cursor->waitForQuiet(300, kWaitMs));
        QCOMPARE(countWithin(sound, 300), 0);
        QCOMPARE(countWithin(cursor, 300), 0);
        run.resumeMirror();
        // countWithin() has emptied both receivers, so these datagrams cannot be left over from
        // before the pause.
        QVERIFY(sound->waitForDatagrams(3, kWaitMs));
        QVERIFY(cursor->waitForDatagrams(3, kWaitMs));

        run.stopRTSP();
        QVERIFY(sound->waitForQuiet(300, kWaitMs));
        QVERIFY(cursor->waitForQuiet(300, kWaitMs));
        QCOMPARE(countWithin(sound, 300), 0);
        QCOMPARE(countWithin(cursor, 300), 0);
    }

    void noCursorChannelWithoutItsPort_data()
    {
        QTest::addColumn<bool>("announceMousePort");
        QTest::addColumn<bool>("noCursorChannel");
        QTest::newRow("no mouse port") << false << false;
        // The port is announced here, so the constructor flag alone must keep the channel shut.
        QTest::newRow("cursor channel not wanted") << true << true;
    }
    void noCursorChannelWithoutItsPort()
    {
        QFETCH(bool, announceMousePort);
        QFETCH(bool, noCursorChannel);
        ReceiverBox box;
        scriptBox(box, announceMousePort);
        BoxDatagramReceiver *sound = box.audioReceiver(kDataPort);
        BoxDatagramReceiver *cursor = box.cursorReceiver();
        desktop_rtsp run(box.address().toString().toLatin1().constData(), 0, noCursorChannel);
        run.startRTSP();
        // Sound shows that the run has got past the audio SETUP; without this wait, a silent
        // cursor channel could just mean a run that had not begun.
        QVERIFY(sound->waitForDatagrams(5, kWaitMs));
        QCOMPARE(countWithin(cursor, 200), 0);
        run.stopRTSP();
    }
};

QTEST_GUILESS_MAIN(TestMirrorSideChannels)
#include "test_mirror_side_channels.moc"
