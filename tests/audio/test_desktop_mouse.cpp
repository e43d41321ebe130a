/*
 * Checks the cursor sender end to end: it places the X pointer through an injector, runs a
 * desktop_mouse against a fake box and reads the datagrams the box collects. The expected position
 * comes from the same cursor state and scaling function, so the test follows whatever cursor theme
 * the X server has. The steps build on each other: content first, then a move, then rate, then the
 * two ways of silencing the sender.
 */
#include "BoxDatagramReceiver.h"
#include "CursorShape.h"
#include "CursorSource.h"
#include "DataFolder.h"
#include "InputInjector.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_mouse.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

namespace {

using corvane::test::kWaitMs;

// Reads four bytes as a little-endian signed number. There is no length check, so the datagram
// must hold at least offset + 4 bytes.
qint32 field(const QByteArray &datagram, int offset)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar *>(datagram.constData()) + offset);
}

} // namespace

// Under a private X server of 1280 x 720: the pointer moved with XTest reaches the box as
// positions in the 1920 x 1080 space with the cursor's shape.
class TestDesktopMouse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
    }

    void sendsPositionAndShape()
    {
        ReceiverBox box;
        BoxDatagramReceiver *receiver = box.cursorReceiver();
        QVERIFY(receiver->isBound());
        std::unique_ptr<corvane::platform::InputInjector> injector = corvane::platform::InputInjector::open();
        QVERIFY(injector);
        QCOMPARE(injector->primaryScreenSize(), QSize(1280, 720));
        injector->movePointer(QPoint(640, 360));
        const corvane::platform::CursorState state = corvane::platform::CursorSource::open()->query();
        QVERIFY(state.shown);
        QCOMPARE(state.position, QPoint(640, 360));
        // The hot spot is taken off before scaling, so the value sent is the corner of the shape.
        // With a hot spot of (4, 4), (636, 356) times 1.5 gives (954, 534).
        const QPoint expected = scaleCursorPosition(QPoint(640, 360) - state.hotSpot, QSize(1280, 720));

        desktop_mouse mouse(box.address().toString());
        mouse.startSendMouse();
        QVERIFY(receiver->waitForDatagrams(3, kWaitMs));
        const QByteArray datagram = receiver->datagrams().last();
        QCOMPARE(field(datagram, 0), 0x2929);
        QCOMPARE(field(datagram, 4), 1);
        QCOMPARE(QPoint(field(datagram, 8), field(datagram, 12)), expected);
        // Bytes 16 to 19 give the size of the PNG behind the 32-byte header: a datagram of 500
        // bytes must say 468.
        QCOMPARE(field(datagram, 16), datagram.size() - 32);
        QCOMPARE(datagram.mid(20, 12), QByteArray(12, '\0'));
        QVERIFY(datagram.size() > 32);
        QVERIFY(!QImage::fromData(datagram.mid(32), "PNG").isNull());

        injector->movePointer(QPoint(1279, 0));
        const int movedX = scaleCursorPosition(QPoint(1279, 0) - state.hotSpot, QSize(1280, 720)).x();
        // Polls the newest datagram, since ones with the old position may still arrive after the
        // move.
        QTRY_VERIFY_WITH_TIMEOUT(field(receiver->datagrams().last(), 8) == movedX, kWaitMs);

        // About 60 a second and never more than one per period; a loaded machine may send
        // fewer, so the lower bound only shows that they keep coming.
        receiver->clear();
        QElapsedTimer window;
        window.start();
        QTest::qWait(1000);
        const int sent = receiver->datagrams().size();
        // The count was taken before elapsed() is read, so the bound can only err upwards. With a
        // period of 16 ms, 1000 ms would allow 62 + 3 = 65.
        QVERIFY2(sent >= 10 && sent <= window.elapsed() / desktop_mouse::kPeriodMs + 3,
                 qPrintable(QStringLiteral("%1 in %2 ms").arg(sent).arg(window.elapsed())));

        // None while paused or while the desktop is extended.
        mouse.pauseSendMouse(true);
        // Waiting for silence before clear() keeps a datagram already on its way from being
        // counted against the pause.
        QVERIFY(receiver->waitForQuiet(200, kWaitMs));
        receiver->clear();
        QTest::qWait(300);
        QVERIFY(receiver->datagrams().isEmpty());
        mouse.pauseSendMouse(false);
        QVERIFY(receiver->waitForDatagrams(1, kWaitMs));
        // The setting changes while the sender runs, so it has to take effect without a restart.
        saveExtendScreenEnable(1);
        QVERIFY(receiver->waitForQuiet(200, kWaitMs));
        receiver->clear();
        QTest::qWait(300);
        QVERIFY(receiver->datagrams().isEmpty());
        saveExtendScreenEnable(0);
        QVERIFY(receiver->waitForDatagrams(1, kWaitMs));
        mouse.stopSendMouse();
    }
};

QTEST_GUILESS_MAIN(TestDesktopMouse)
#include "test_desktop_mouse.moc"
