/*
 * Feeds reverse-input messages from a fake box to a pointercontrl and compares what arrives on the
 * two local service ports. Whether the service runs is answered by a callback given to the
 * constructor, so no real service is needed. The relay is tried with the service stopped, input
 * switched off, the desktop extended and the relay paused, and the local receivers are bound
 * before the pointercontrl is built.
 */
#include "BoxDatagramReceiver.h"
#include "BoxReverseInput.h"
#include "DataFolder.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TouchAble.h"
#include "pointercontrl.h"

#include <QtTest>

// The relay to the local remote-input service: two datagrams of the same 8 bytes, to
// 127.0.0.1:51060 and 127.0.0.1:51050, for everything but key codes, F7 and BackSpace.
class TestPointercontrl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
    }
    // Both values outlive a test function, and the data rows change them, so they are put back
    // before each run.
    void init()
    {
        gTouchAble = true;
        saveExtendScreenEnable(0);
    }

    void relaysOnlyWhileTheServiceRuns_data()
    {
        QTest::addColumn<bool>("serviceRuns");
        QTest::addColumn<bool>("touchAble");
        QTest::addColumn<int>("extend");
        QTest::addColumn<bool>("relayed");
        QTest::newRow("service runs") << true << true << 0 << true;
        QTest::newRow("service stopped") << false << true << 0 << false;
        QTest::newRow("input switched off") << true << false << 0 << false;
        QTest::newRow("extended desktop") << true << true << 1 << false;
    }
    void relaysOnlyWhileTheServiceRuns()
    {
        QFETCH(bool, serviceRuns);
        QFETCH(bool, touchAble);
        QFETCH(int, extend);
        QFETCH(bool, relayed);
        gTouchAble = touchAble;
        saveExtendScreenEnable(extend);
        const QHostAddress local(QHostAddress::LocalHost);
        BoxDatagramReceiver serviceA(local, 51060);
        BoxDatagramReceiver serviceB(local, 51050);
        QVERIFY(serviceA.isBound() && serviceB.isBound());
        ReceiverBox box;
        BoxReverseInput *input = box.reverseInput();
        QVERIFY(input->isListening());

        QStringList asked;
        // The callback holds references to asked and serviceRuns; both are declared earlier and so
        // outlive the pointercontrl.
        auto reverse = std::make_unique<pointercontrl>(box.address().toString(), [&](const QString &name) {
            asked << name;
            return serviceRuns;
        });
        // Compared right after construction, which means that the service is looked up once, by
        // this name, inside the constructor.
        QCOMPARE(asked, QStringList { QStringLiteral("TorvikRemoteService") });
        QVERIFY(input->waitForClient(3000));

        const QByteArray click = BoxReverseInput::mouseMessage(5, 960, 540);
        // Type 9 has no meaning to these tests; it shows that an unknown message is passed on byte
        // for byte.
        const QByteArray unknown = QByteArray::fromHex("09010203040506ff");
        // Messages after F7 and BackSpace in the same write are still handled; key codes
        // and those two keys are never relayed; a message split over writes arrives whole.
        QByteArray burst = BoxReverseInput::keysymMessage(0xFFC4, true) + BoxReverseInput::keysymMessage(0xFF08, true)
            + BoxReverseInput::keyCodeMessage(4095 + 0x41, true) + click + unknown.left(3);
        // Four whole messages and 3 bytes of a fifth, 4 * 8 + 3 = 35 bytes. The pause before the
        // other 5 bytes keeps the two writes from being read as one.
        input->send(burst);
        QTest::qWait(50);
        input->send(unknown.mid(3));

        const QList<QByteArray> expected { click, unknown };
        if (relayed) {
            QVERIFY(serviceB.waitForDatagrams(2, 3000));
            QVERIFY(serviceA.waitForDatagrams(2, 3000));
        } else {
            // With nothing to wait for, a fixed delay gives a wrongly relayed message time to show
            // up.
            QTest::qWait(300);
        }
        // Whole lists are compared, so a relayed key message or a changed order fails as well.
        QCOMPARE(serviceA.datagrams(), relayed ? expected : QList<QByteArray>());
        QCOMPARE(serviceB.datagrams(), relayed ? expected : QList<QByteArray>());
    }

    void pausedDropsMessages()
    {
        const QHostAddress local(QHostAddress::LocalHost);
        BoxDatagramReceiver serviceA(local, 51060);
        ReceiverBox box;
        BoxReverseInput *input = box.reverseInput();
        pointercontrl reverse(box.address().toString(), [](const QString &) { return true; });
        QVERIFY(input->waitForClient(3000));
        reverse.setPaused(true);
        input->send(BoxReverseInput::mouseMessage(3, 10, 10));
        // The message has to be read while the pause still holds; resuming at once could let it
        // through.
        QTest::qWait(300);
        QVERIFY(serviceA.datagrams().isEmpty());
        reverse.setPaused(false);
        input->send(BoxReverseInput::mouseMessage(3, 20, 20));
        QVERIFY(serviceA.waitForDatagrams(1, 3000));
        // The coordinates differ from those of the first message, so a message that was held back
        // and sent after the pause would be noticed here.
        QCOMPARE(serviceA.datagrams().first(), BoxReverseInput::mouseMessage(3, 20, 20));
    }
};

QTEST_GUILESS_MAIN(TestPointercontrl)
#include "test_pointercontrl.moc"
