/*
 * Drives the event sender against a receiver box on the local machine and compares the whole byte
 * stream that arrives. Events may be queued before start(); they go out in call order over one
 * connection, and stop() lets what is queued leave first. The last test checks that stop() also
 * returns soon when the receiver refuses the connection.
 */
#include "BoxCommandChannel.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "desktop_eventhelper.h"

#include <QtTest>

class TestDesktopEventhelper : public QObject {
    Q_OBJECT
private slots:
    void queuedBeforeStartGoOutInOrderAndStopDrains()
    {
        ReceiverBox box;
        QVERIFY(box.commandChannel().listen());
        desktop_eventhelper helper(box.address().toString());
        helper.sendStartTvMirror();
        helper.keySendEvent(66);
        helper.start();
        helper.sendTouchPressEvent(QSize(640, 360), QPointF(320, 180));
        // Releasing with the right button sends the long press pair instead of a touch release.
        // The position doubles in both directions, from 320,180 in a 640 by 360 view to 640,360.
        helper.sendTouchReleaseEvent(QSize(640, 360), QPointF(320, 180), Qt::RightButton);
        helper.sendInputContentEvent(QStringLiteral("hi"));
        helper.sendStopTvMirror();
        helper.stop();

        const QByteArray expected = "TVMirrorStart\r\n0\r\n"
                                    "KEYEVENT\r\n66\r\n\r\n"
                                    "MIRRORTOUCHEVENT\r\n0\r\n{640,360}\r\n"
                                    "SWICHEVENT\r\n1\r\n\r\nTOUCHLOGNPRESS\r\n{640,360}\r\n"
                                    "CONTENT\r\n1\r\n2 hi\r\n\r\n"
                                    "TVMirrorStop\r\n0\r\n";
        // The box may still be reading when stop() returns, so the stream is polled until it is
        // complete.
        QTRY_COMPARE(box.commandChannel().allReceived(), expected);
        QCOMPARE(box.commandChannel().connections().size(), 1);
    }

    // The first move starts the throttle clock and is dropped. Slots run in the order of
    // declaration and the test before this one sends no touch move; one added there could take the
    // place of the first move.
    void firstTouchMoveOfTheProcessIsNotSent()
    {
        ReceiverBox box;
        QVERIFY(box.commandChannel().listen());
        desktop_eventhelper helper(box.address().toString());
        helper.start();
        helper.sendTouchMoveEvent(QSize(1280, 720), QPointF(1, 1));
        // 40 ms is well past the 16 ms gap, so the second move is sent. The paint move follows it
        // without a wait and still goes out.
        QTest::qWait(40);
        helper.sendTouchMoveEvent(QSize(1280, 720), QPointF(2, 2));
        helper.sendPaintMoveEvent(QSize(1280, 720), QPointF(3, 3));
        helper.stop();
        QTRY_COMPARE(box.commandChannel().allReceived(),
            QByteArray("MIRRORTOUCHEVENT\r\n2\r\n{2,2}\r\nPAINT_MSG\r\n2 3 3\r\n\r\n"));
    }

    void noReceiverStopReturnsAndSendsNothing()
    {
        ReceiverBox box(QHostAddress(QStringLiteral("127.0.0.3")));
        box.commandChannel().refuse();
        desktop_eventhelper helper(box.address().toString());
        helper.sendStartTvMirror();
        QElapsedTimer elapsed;
        elapsed.start();
        helper.start();
        helper.stop();
        // The message queued before start() cannot be delivered, and it must not hold up stop().
        QVERIFY(elapsed.elapsed() < 3500);
        QCOMPARE(box.commandChannel().connections().size(), 0);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDesktopEventhelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_eventhelper.moc"
