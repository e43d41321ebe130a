/*
 * Runs a primary instance and its clients in one process. The main function creates the
 * application object, whose local server then receives hand-built announcements over ordinary
 * local sockets. Acceptance shows in the connection staying open and in the signals emitted,
 * rejection in the server closing it. Client and server share a thread, so the waits must run the
 * event loop or the server would never read the bytes.
 */
#include "InstanceAnnouncement.h"
#include "InstanceGuard.h"
#include "SingleApplication.h"
#include "SingleApplicationPrivate.h"
#include "TestEnv.h"

#include <QLocalSocket>
#include <QtTest>

// This process is the primary instance; the tests speak to its local server as later
// processes would.
class TestSingleApplication : public QObject {
    Q_OBJECT
private slots:
    void primaryState()
    {
        auto *app = qobject_cast<SingleApplication *>(qApp);
        QVERIFY(app->isPrimary());
        QVERIFY(!app->isSecondary());
        QCOMPARE(app->instanceIndex(), quint32(0));
        QTest::ignoreMessage(QtDebugMsg, "::::::::::::sendMessage fail");
        // A primary has no other instance to send to, so the call fails and logs the line expected
        // above.
        QVERIFY(!app->sendMessage("hello", 100));
    }

    void serverNameShape()
    {
        const QString name = SingleApplicationPrivate::deriveServerName(false);
        // 44 characters with one closing = is the base64 length of 32 bytes. A slash would be read
        // as a directory separator in a socket path, so none may remain.
        QCOMPARE(name.size(), 44);
        QVERIFY(name.endsWith(QLatin1Char('=')));
        QVERIFY(!name.contains(QLatin1Char('/')));
        QVERIFY(name != SingleApplicationPrivate::deriveServerName(true));
    }

    void checksumDigits_data()
    {
        QTest::addColumn<int>("checksum");
        QTest::addColumn<QByteArray>("digits");
        QTest::newRow("zero") << 0 << QByteArray("0");
        QTest::newRow("one digit below ten") << 7 << QByteArray("7");
        // Each byte of the checksum becomes one character: a value below ten gets 48 added, giving
        // '0' to '9', and a larger one gets 87. Here 200 + 87 = 287, which wraps to 31 in a byte.
        QTest::newRow("one digit from ten") << 200 << QByteArray(1, char(200 + 87 - 256));
        // 0x12 is 18, and 18 + 87 = 105 = 0x69; 0x34 is 52, and 52 + 87 = 139 = 0x8b. The high
        // byte comes first, and it is left out when zero, as in the rows above.
        QTest::newRow("two digits") << 0x1234 << QByteArray("\x69\x8b");
        QTest::newRow("two digits, low below ten") << 0x0305 << QByteArray("35");
    }
    void checksumDigits()
    {
        QFETCH(int, checksum);
        QFETCH(QByteArray, digits);
        QCOMPARE(InstanceAnnouncement::checksumDigits(quint16(checksum)), digits);
    }

    void announcements_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("started");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("kept");
        const QByteArray name = serverName().toLatin1();
        QTest::newRow("new process") << InstanceAnnouncement::build(name, 'N', 0) << 1 << QByteArray() << true;
        QTest::newRow("secondary without notification") << InstanceAnnouncement::build(name, 'S', 3) << 0
                                                        << QByteArray() << true;
        // Bytes after the announcement are the message. The 2 given here as the instance number
        // has to come back as the first argument of receivedMessage.
        QTest::newRow("message") << InstanceAnnouncement::build(name, 'R', 2) + "payload" << 0
                                 << QByteArray("payload") << true;
        QByteArray wrongName = InstanceAnnouncement::build(name, 'N', 0);
        // Flips one bit in the name and leaves the checksum as it was built.
        wrongName[5] = char(wrongName[5] ^ 1);
        QTest::newRow("one name byte differs") << wrongName << 0 << QByteArray() << false;
        QTest::newRow("type X") << InstanceAnnouncement::build(name, 'X', 0) << 0 << QByteArray() << false;
        QByteArray wrongSum = InstanceAnnouncement::build(name, 'N', 0);
        wrongSum[wrongSum.size() - 1] = char(wrongSum[wrongSum.size() - 1] ^ 1);
        QTest::newRow("checksum differs") << wrongSum << 0 << QByteArray() << false;
        // 20 of the name's 44 characters, so neither type nor checksum ever arrives.
        QTest::newRow("cut short") << name.left(20) << 0 << QByteArray() << false;
    }
    void announcements()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, started);
        QFETCH(QByteArray, message);
        QFETCH(bool, kept);
        // Both spies exist before the connection is made, so no signal can slip past them.
        QSignalSpy startedSpy(qApp, SIGNAL(instanceStarted()));
        QSignalSpy messageSpy(qApp, SIGNAL(receivedMessage(uint, QByteArray)));

        QLocalSocket socket;
        socket.connectToServer(serverName());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(2000));
        if (kept) {
            // A valid announcement keeps the connection open.
            QTest::qWait(150);
            QCOMPARE(socket.state(), QLocalSocket::ConnectedState);
        } else {
            // Retries while running the event loop until the server has dropped the connection.
            QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        }
        QCOMPARE(startedSpy.size(), started);
        if (message.isEmpty()) {
            QCOMPARE(messageSpy.size(), 0);
        } else {
            QCOMPARE(messageSpy.size(), 1);
            QCOMPARE(messageSpy.at(0).at(0).toUInt(), 2u);
            QCOMPARE(messageSpy.at(0).at(1).toByteArray(), message);
        }
    }

    void guardBlockIsHeldOnce()
    {
        // The first call claims the block and returns 0. The second finds it taken and returns -1,
        // although the same process holds it.
        QCOMPARE(isAnotherInstanceRunning("test.guard"), 0);
        QCOMPARE(isAnotherInstanceRunning("test.guard"), -1);
    }

private:
    // The argument true must match the User mode that main passes to the application, or the
    // sockets would look for a different server.
    static QString serverName() { return SingleApplicationPrivate::deriveServerName(true); }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    SingleApplication app(argc, argv, true, SingleApplication::User, 100);
    TestSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_single_application.moc"
