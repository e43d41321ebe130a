/*
 * Checks how MirrorStateManager turns a message from the box's state channel into its reconnect
 * flag. The flag is 1 until a message with STOP_MIRROR makes it 0. The manager works on its own
 * thread, so the test waits for its signal before reading the flag.
 */
#include "BoxStateChannel.h"
#include "MirrorStateManager.h"
#include "ReceiverBox.h"
#include "TestEnv.h"

#include <QtTest>

class TestMirrorStateManager : public QObject {
    Q_OBJECT
private slots:
    void reconnectFlag_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("flag");
        QTest::newRow("the word") << QByteArray("STOP_MIRROR") << 0;
        QTest::newRow("inside other words") << QByteArray("STATE:STOP_MIRROR;bye") << 0;
        QTest::newRow("lower case") << QByteArray("stop_mirror") << 1;
        QTest::newRow("other word") << QByteArray("PAUSE_MIRROR") << 1;
        // The length 17 (5 + 1 + 11) keeps the bytes behind the NUL; the word there must not be
        // found.
        QTest::newRow("after a NUL") << QByteArray("HELLO\0STOP_MIRROR", 17) << 1;
    }
    void reconnectFlag()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, flag);
        ReceiverBox box;
        BoxStateChannel *channel = box.stateChannel();
        auto manager = std::make_unique<MirrorStateManager>(box.address().toString());
        // Counted on this thread: the manager emits on its own.
        int messages = 0;
        // With this object as context and a queued connection, the lambda runs on the test's
        // thread, so a plain int is enough.
        connect(manager.get(), &MirrorStateManager::SignalStateMessag, this, [&messages] { ++messages; },
                Qt::QueuedConnection);
        QVERIFY(channel->waitForClient(5000));
        channel->send(message);
        QTRY_COMPARE_WITH_TIMEOUT(messages, 1, 5000);
        // The manager's own handler runs right after the test's spy, on the manager's thread.
        QTest::qWait(50);
        QCOMPARE(manager->reconnectFlag(), flag);
        manager.reset(); // ends its thread before returning
    }

    void noListenerKeepsTheFlag()
    {
        // No box is set up here, so the manager must keep running without a connection.
        MirrorStateManager manager(QStringLiteral("127.0.0.3"));
        QTest::qWait(100);
        QCOMPARE(manager.reconnectFlag(), 1);
        QVERIFY(manager.isRunning());
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestMirrorStateManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mirror_state_manager.moc"
