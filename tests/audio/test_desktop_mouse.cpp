#include "BoxDatagramReceiver.h"
#include "CursorShape.h"
#include "CursorSource.h"
#include "DataFolder.h"
#include "InputInjector.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_mouse.h"

#include <QtEndian>
#include <QtTest>

namespace {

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
        const QPoint expected = scaleCursorPosition(QPoint(640, 360) - state.hotSpot, QSize(1280, 720));

        desktop_mouse mouse(box.address().toString());
        mouse.startSendMouse();
        QVERIFY(receiver->waitForDatagrams(3, 3000));
        const QByteArray datagram = receiver->datagrams().last();
        QCOMPARE(field(datagram, 0), 0x2929);
        QCOMPARE(field(datagram, 4), 1);
        QCOMPARE(QPoint(field(datagram, 8), field(datagram, 12)), expected);
        QCOMPARE(field(datagram, 16), datagram.size() - 32);
        QCOMPARE(datagram.mid(20, 12), QByteArray(12, '\0'));
        QVERIFY(datagram.size() > 32);
        QVERIFY(!QImage::fromData(datagram.mid(32), "PNG").isNull());

        injector->movePointer(QPoint(1279, 0));
        QTest::qWait(100);
        receiver->clear();
        QVERIFY(receiver->waitForDatagrams(1, 3000));
        QCOMPARE(field(receiver->datagrams().last(), 8), scaleCursorPosition(QPoint(1279, 0) - state.hotSpot,
                                                                             QSize(1280, 720)).x());

        // About 60 a second; none while paused or while the desktop is extended.
        receiver->clear();
        QTest::qWait(500);
        QVERIFY2(receiver->datagrams().size() >= 20 && receiver->datagrams().size() <= 36,
                 qPrintable(QString::number(receiver->datagrams().size())));
        mouse.pauseSendMouse(true);
        QTest::qWait(60);
        receiver->clear();
        QTest::qWait(200);
        QVERIFY(receiver->datagrams().isEmpty());
        mouse.pauseSendMouse(false);
        QVERIFY(receiver->waitForDatagrams(1, 1000));
        saveExtendScreenEnable(1);
        QTest::qWait(60);
        receiver->clear();
        QTest::qWait(200);
        QVERIFY(receiver->datagrams().isEmpty());
        saveExtendScreenEnable(0);
        QVERIFY(receiver->waitForDatagrams(1, 1000));
        mouse.stopSendMouse();
    }
};

QTEST_GUILESS_MAIN(TestDesktopMouse)
#include "test_desktop_mouse.moc"
