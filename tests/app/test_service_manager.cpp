/*
 * Checks that a service query returns the not-installed state within three seconds when no system
 * bus answers.
 */
#include "ServiceManager.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QtTest>

using corvane::platform::queryServiceState;
using corvane::platform::ServiceState;

class TestServiceManager : public QObject {
    Q_OBJECT
private slots:
    // Inside the test's namespace no service manager can be reached: the answer is
    // "not installed", given at once.
    void noServiceManagerMeansNotInstalled()
    {
        QElapsedTimer timer;
        timer.start();
        // ignoreMessage also makes the log line mandatory: the test fails if the query does not
        // print it.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("queryServiceState: .*TorvikRemoteService")));
        QCOMPARE(queryServiceState(QStringLiteral("TorvikRemoteService")), ServiceState::NotInstalled);
        QVERIFY(timer.elapsed() < 3000);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    // Set before the query runs, because a D-Bus client reads this address when it connects; the
    // socket path does not exist.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    QCoreApplication app(argc, argv);
    TestServiceManager test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_service_manager.moc"
