/*
 * Runs a real receiver thread, sends it UDP datagrams on its fixed port and judges it by the lines
 * it writes to the process log. The capture is set up before the receiver starts, so no line is
 * missed. Each step waits for the log line of the last message it sent and only then compares
 * running totals, which carry over from one datagram to the next.
 */
#include "LocalConmunicationReceiver.h"
#include "LogCapture.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtTest>

using corvane::test::kWaitMs;

namespace {

void sendDatagram(const QByteArray &bytes)
{
    QUdpSocket sender;
    sender.writeDatagram(bytes, QHostAddress::LocalHost, LocalConmunicationReceiver::kPort);
}

} // namespace

class TestUdpStopReceiver : public QObject {
    Q_OBJECT
private slots:
    // Every datagram is logged; each line naming stopRunning is logged once more; other commands
    // are not recognised here and broken lines are logged as errors. The receiver keeps running.
    void datagrams()
    {
        LogCapture log;
        LocalConmunicationReceiver receiver;
        QSignalSpy status(&receiver, &LocalConmunicationReceiver::signalNotifyStatus);
        receiver.start();
        QTest::qWait(200); // bound before the first datagram

        sendDatagram("{\"stopRunning\":\"N\"}\n");
        QVERIFY(log.waitFor(QStringLiteral("Message:  \"{\\\"stopRunning\\\":\\\"N\\\"}\""), kWaitMs));
        QCOMPARE(log.count(QStringLiteral("LocalConmunicationReceiver::run data:")), 1);

        sendDatagram("{\"stopRunning\":\"N\"}\n{\"stopRunning\":1}\n");
        QVERIFY(log.waitFor(QStringLiteral("Message:  \"{\\\"stopRunning\\\":1}\""), kWaitMs));
        // One message line from the first datagram and two from the second make 3, so a datagram
        // is split at its newlines.
        QCOMPARE(log.count(QStringLiteral("run Message: ")), 3);

        sendDatagram("{\"getClientName\":\"N\"}\n{\"stopRunning\":null}\n{\n");
        // The broken line comes last in the datagram, so its error serves as the sign that the two
        // lines before it have been dealt with.
        QVERIFY(log.waitFor(QStringLiteral("JsonParseError::"), kWaitMs));
        // Still 3: neither getClientName nor a null stopRunning adds a message line.
        QCOMPARE(log.count(QStringLiteral("run Message: ")), 3);
        // This total goes by datagram, not by line: three were sent.
        QCOMPARE(log.count(QStringLiteral("LocalConmunicationReceiver::run data:")), 3);
        QVERIFY(receiver.isRunning());
        QCOMPARE(status.count(), 0);

        QElapsedTimer stopping;
        stopping.start();
        receiver.stop();
        QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
        QVERIFY(receiver.wait(kWaitMs));
    }

    // It listens on 127.0.0.1 only: a datagram to another address of the machine is not read.
    void loopbackOnly()
    {
        LogCapture log;
        LocalConmunicationReceiver receiver;
        receiver.start();
        QTest::qWait(200);
        QUdpSocket sender;
        sender.writeDatagram("{\"stopRunning\":\"elsewhere\"}\n", QHostAddress(QStringLiteral("127.0.0.2")),
            LocalConmunicationReceiver::kPort);
        sendDatagram("{\"stopRunning\":\"here\"}\n");
        QVERIFY(log.waitFor(QStringLiteral("here"), kWaitMs));
        // The unwanted datagram was sent first, and this extra wait gives it time to show up late
        // before its absence is checked.
        QTest::qWait(300);
        QCOMPARE(log.count(QStringLiteral("elsewhere")), 0);
        receiver.stop();
    }

    void stopWithoutStart()
    {
        LocalConmunicationReceiver receiver;
        QElapsedTimer stopping;
        stopping.start();
        receiver.stop();
        // With no thread running, stop() must return almost at once instead of waiting for one.
        QVERIFY(stopping.elapsed() < 100);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestUdpStopReceiver test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_udp_stop_receiver.moc"
