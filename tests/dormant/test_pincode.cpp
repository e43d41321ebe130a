/*
 * Checks the exchange of a PIN code for a receiver's address, and the number codes that stand for
 * such addresses, against servers on loopback. The conversion tests compare plain functions with
 * worked values. In the others a PinCode posts a code to the PinAuthService, reads the JSON answer
 * and connects to the ReceiverBox, while a StatusLog gathers the status numbers: 0 when a request
 * starts, then 1 for a reached receiver or a negative number for a failure. Both servers are built
 * anew before each test, so their counts start at zero.
 */
#include "AddressCodes.h"
#include "BoxCommandChannel.h"
#include "PinAuthService.h"
#include "PinCode.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QtTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// This address and the port below must match the pin_auth_host text saved in initTestCase: the
// service listens here, while PinCode is led here by the setting.
const QHostAddress kServiceAddress(QStringLiteral("127.0.0.3"));
constexpr quint16 kServicePort = 8080;

// Collects the statuses in this thread, whichever thread emitted them.
class StatusLog : public QObject {
public:
    // The log is the context object of the connection, so a status emitted on a probe thread is
    // queued to the thread the log lives in. The list needs no lock, but queued statuses arrive
    // only while that thread handles events.
    explicit StatusLog(PinCode *pin)
    {
        connect(pin, &PinCode::pincode_status, this, [this](int status) { statuses.append(status); });
    }
    // Waits for at least this many, so a surplus status still shows up when the whole list is
    // compared afterwards.
    bool waitForCount(int count) { return waitUntil([&] { return statuses.size() >= count; }, kWaitMs); }
    QList<int> statuses;
};

} // namespace

class TestPinCode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        saveSetting(QStringLiteral("pin_auth_host"), QStringLiteral("127.0.0.3:8080"));
    }

    void init()
    {
        m_service = std::make_unique<PinAuthService>(kServiceAddress, kServicePort);
        QVERIFY(m_service->listen());
        m_box = std::make_unique<ReceiverBox>();
        QVERIFY(m_box->commandChannel().listen());
    }

    void cleanup()
    {
        // Qt Test calls this after a failed test too, so the next init can listen on the same
        // ports again.
        m_service.reset();
        m_box.reset();
    }

    void workedValues_data()
    {
        // Base 32 digits run from 0 to 9 and then A to V, five bits each, and codes are padded to
        // seven digits. The third value is 5 * 32^5 + 1, hence 0500001; in hex it is A000001,
        // already seven digits long.
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<quint64>("value");
        QTest::addColumn<QString>("base32");
        QTest::addColumn<QString>("hex");
        QTest::newRow("192.168.1.10") << "192.168.1.10" << quint64(3232235786) << "30AG08A" << "C0A8010A";
        QTest::newRow("172.16.5.200") << "172.16.5.200" << quint64(2886731208) << "2M101E8" << "AC1005C8";
        QTest::newRow("10.0.0.1") << "10.0.0.1" << quint64(167772161) << "0500001" << "A000001";
        QTest::newRow("1.2.3.4") << "1.2.3.4" << quint64(16909060) << "00G40O4" << "1020304";
        QTest::newRow("255.255.255.255") << "255.255.255.255" << quint64(4294967295) << "3VVVVVV" << "FFFFFFFF";
        QTest::newRow("0.0.0.0") << "0.0.0.0" << quint64(0) << "0000000" << "0000000";
    }
    void workedValues()
    {
        QFETCH(QString, dotted);
        QFETCH(quint64, value);
        QFETCH(QString, base32);
        QFETCH(QString, hex);
        QCOMPARE(quint64(ipToNumber(dotted)), value);
        QCOMPARE(numberToBase32Code(std::uint32_t(value)), base32);
        QCOMPARE(numberToHexCode(std::uint32_t(value)), hex);
        // The way back starts from the expected texts, not from the results above, so an error in
        // one direction cannot cancel out an error in the other.
        QCOMPARE(base32CodeToNumber(base32.toLatin1().constData()), qint64(value));
        QCOMPARE(numberToIp(qint64(value)), dotted);
    }

    void conversionEdges()
    {
        // The second argument is the number of bits in a digit; a width of 0 gives an empty text.
        // Seven digits are a minimum, not a limit.
        QCOMPARE(numberToCode(0, 5), QStringLiteral("0000000"));
        QCOMPARE(numberToCode(4294967295u, 4), QStringLiteral("FFFFFFFF"));
        QCOMPARE(numberToCode(268435456u, 4), QStringLiteral("10000000")); // 2^28: eight digits, not cut
        QCOMPARE(numberToCode(1, 0), QString());
        QCOMPARE(numberToCode(63, 6), QStringLiteral("000000}"));
        // Each part shifts the value by eight bits, whatever the number of parts: three give 10 *
        // 65536 = 655360, and five give a value wider than 32 bits. Parts that are no number count
        // as 0.
        QCOMPARE(quint64(ipToNumber(QStringLiteral("10.0.0"))), quint64(655360));
        QCOMPARE(quint64(ipToNumber(QStringLiteral("a.b.c.d"))), quint64(0));
        QCOMPARE(quint64(ipToNumber(QStringLiteral("1.2.3.4.5"))), quint64(0x0102030405));
        QCOMPARE(quint64(ipToNumber(QStringLiteral("256.1.1.1"))), quint64(0x00010101)); // low 8 bits only
        // This value is 1000000 in hex, seven digits. It needs a leading zero before it is split
        // into pairs, or the first part would be read from 10 instead of 01.
        QCOMPARE(numberToIp(16777216), QStringLiteral("1.0.0.0"));
        QCOMPARE(numberToIp(0), QStringLiteral("0.0.0.0"));
        QCOMPARE(numberToIp(0x123456789), QStringLiteral("18.52.86.120")); // odd last digit dropped
        QCOMPARE(base32CodeToNumber(""), qint64(0));
        QCOMPARE(base32CodeToNumber(nullptr), qint64(0));
        // 31 * 32 + 31 = 1023.
        QCOMPARE(base32CodeToNumber("VV"), qint64(1023));
    }

    void roundTripOfEveryOctet()
    {
        for (int octet = 0; octet < 256; ++octet) {
            // At octet 200 the parts are 200, 55, 100 and 7. The first two run through all byte
            // values in opposite directions, so codes with and without leading zeros both occur.
            const QString dotted = QStringLiteral("%1.%2.%3.%4").arg(octet).arg(255 - octet).arg(octet / 2).arg(7);
            const QString code = numberToBase32Code(std::uint32_t(ipToNumber(dotted)));
            QCOMPARE(numberToIp(base32CodeToNumber(code.toLatin1().constData())), dotted);
        }
    }

    void acceptedAnswerProbesTheReceiver()
    {
        PinCode pin;
        StatusLog log(&pin);
        QCOMPARE(pin.receiverIp(), QString());
        pin.sendPinCode(QStringLiteral("123456"));
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, 1 }));
        QCOMPARE(pin.receiverIp(), QStringLiteral("127.0.0.2"));

        QCOMPARE(m_service->requests().size(), 1);
        const PinAuthService::Request request = m_service->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/auth.php"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(!request.headers.contains("cookie"));
        QVERIFY(!request.headers.contains("authorization"));
        QCOMPARE(request.body, QByteArray("tv_pin_code=123456"));
        // The probe only connects; nothing is written on the command channel.
        QVERIFY(waitUntil([&] { return m_box->commandChannel().connections().size() == 1; }, kWaitMs));
        // Gives bytes written after the connect time to arrive; checked at once, an empty buffer
        // would prove little.
        QTest::qWait(100);
        QCOMPARE(m_box->commandChannel().allReceived(), QByteArray());
    }

    void codeIsEscapedWhole()
    {
        PinCode pin;
        StatusLog log(&pin);
        pin.sendPinCode(QString::fromUtf8("a+b&c=d \xc3\xa9"));
        QVERIFY(log.waitForCount(2));
        // Escaping keeps & and = from splitting the field and + from being read as a blank. The
        // blank becomes %20 and the accented letter its two UTF-8 bytes, C3 and A9.
        QCOMPARE(m_service->requests().first().body, QByteArray("tv_pin_code=a%2Bb%26c%3Dd%20%C3%A9"));
    }

    void unreachableReceiver()
    {
        // The service still names the receiver, but its command port now refuses, so the failure
        // lies in the probe and gives -2.
        m_box->commandChannel().refuse();
        PinCode pin;
        StatusLog log(&pin);
        pin.sendPinCode(QStringLiteral("654321"));
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, -2 }));
    }

    void answersThatAreRefused_data()
    {
        // The status must be OK in upper case, the address present and not empty, and a key may
        // not occur twice, even with equal values.
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("not JSON") << QByteArray("<html>OK</html>");
        QTest::newRow("array") << QByteArray("[\"OK\",\"127.0.0.2\"]");
        QTest::newRow("status in lower case") << QByteArray("{\"status\":\"ok\",\"ipAddress\":\"127.0.0.2\"}");
        QTest::newRow("empty address") << QByteArray("{\"status\":\"OK\",\"ipAddress\":\"\"}");
        QTest::newRow("no address") << QByteArray("{\"status\":\"OK\"}");
        QTest::newRow("no status") << QByteArray("{\"ipAddress\":\"127.0.0.2\"}");
        QTest::newRow("repeated key") << QByteArray("{\"status\":\"OK\",\"status\":\"OK\",\"ipAddress\":\"127.0.0.2\"}");
        QTest::newRow("empty body") << QByteArray();
    }
    void answersThatAreRefused()
    {
        QFETCH(QByteArray, answer);
        m_service->setAnswer(answer);
        PinCode pin;
        StatusLog log(&pin);
        pin.sendPinCode(QStringLiteral("123456"));
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, -3 }));
        // Leaves time for a late status or a probe before both are counted, since a refused answer
        // must lead to neither.
        QTest::qWait(200);
        QCOMPARE(log.statuses.size(), 2);
        QCOMPARE(m_box->commandChannel().connections().size(), 0);
    }

    void quotesInTheAddressAreRemoved()
    {
        // Once the C++ and JSON escapes are resolved, the address still has a quote at either end.
        // The additional key does not spoil the answer.
        m_service->setAnswer("{\"status\":\"OK\",\"ipAddress\":\"\\\"127.0.0.2\\\"\",\"extra\":1}");
        PinCode pin;
        StatusLog log(&pin);
        pin.sendPinCode(QStringLiteral("123456"));
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, 1 }));
        QCOMPARE(pin.receiverIp(), QStringLiteral("127.0.0.2"));
    }

    void emptyCodeKeepsTheAddressHidden()
    {
        PinCode pin;
        StatusLog log(&pin);
        // An empty code still goes through the whole exchange and the probe, hence 0 and 1, but
        // receiverIp stays empty.
        pin.sendPinCode(QString());
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, 1 }));
        QCOMPARE(pin.receiverIp(), QString());
    }

    void oversizeAnswerIsRefused()
    {
        // The padding is 204800 bytes. This is valid JSON without an address, which would end in
        // -3 if it were read; -1 shows that it is dropped as a failed transfer.
        m_service->setAnswer("{\"status\":\"OK\",\"pad\":\"" + QByteArray(200 * 1024, 'x') + "\"}");
        PinCode pin;
        StatusLog log(&pin);
        pin.sendPinCode(QStringLiteral("123456"));
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, -1 }));
    }

    void secondCodeAbortsTheFirst()
    {
        // Keeps the first request pending while the second code is sent. The wait for four
        // statuses includes this delay, so it must stay below kWaitMs.
        m_service->setAnswerDelayMs(1500);
        PinCode pin;
        StatusLog log(&pin);
        pin.sendPinCode(QStringLiteral("111111"));
        QVERIFY(waitUntil([&] { return m_service->requests().size() == 1; }, kWaitMs));
        pin.sendPinCode(QStringLiteral("222222"));
        QVERIFY(log.waitForCount(4));
        // The second 0 comes before the -1 of the aborted request, so a -1 does not always belong
        // to the latest code.
        QCOMPARE(log.statuses, (QList<int> { 0, 0, -1, 1 }));
        QCOMPARE(m_service->requests().last().body, QByteArray("tv_pin_code=222222"));
        QTest::qWait(300);
        QCOMPARE(m_box->commandChannel().connections().size(), 1); // only the new answer is probed
    }

    void noAnswerTimesOut()
    {
        m_service->setSilent(true);
        PinCode pin;
        StatusLog log(&pin);
        QElapsedTimer elapsed;
        elapsed.start();
        pin.sendPinCode(QStringLiteral("123456"));
        // This wait can succeed only if kWaitMs exceeds the answer timeout. The lower bound below
        // leaves a tenth because coarse Qt timers may fire about 5% early.
        QVERIFY(log.waitForCount(2));
        const qint64 tookMs = elapsed.elapsed();
        QCOMPARE(log.statuses, (QList<int> { 0, -1 }));
        QVERIFY2(tookMs >= PinCode::kAnswerTimeoutMs * 9 / 10, qPrintable(QString::number(tookMs)));
        QVERIFY2(tookMs <= PinCode::kAnswerTimeoutMs + 3000, qPrintable(QString::number(tookMs)));
        QCOMPARE(m_box->commandChannel().connections().size(), 0);
    }

    // Each accepted answer probes on a thread of its own; the thread of the earlier probe
    // is ended and freed before the object moves on, and the last one ends with the object.
    void probeThreadsDoNotPileUp()
    {
        auto pin = std::make_unique<PinCode>();
        StatusLog log(pin.get());
        pin->sendPinCode(QStringLiteral("111111"));
        QVERIFY(log.waitForCount(2));
        // A QPointer turns null when its object is deleted, which is how the test sees a thread
        // being freed. After the probe the PinCode itself lives on that thread.
        QPointer<QThread> first = pin->thread();
        QVERIFY(first != QThread::currentThread());
        QVERIFY(first->isRunning());

        pin->sendPinCode(QStringLiteral("222222"));
        QVERIFY(log.waitForCount(4));
        QCOMPARE(log.statuses, (QList<int> { 0, 1, 0, 1 }));
        QVERIFY(first.isNull());
        QPointer<QThread> second = pin->thread();
        QVERIFY(second && second->isRunning());

        // The pointer is checked with no wait, so the destructor has to end and delete the thread
        // before it returns.
        pin.reset();
        QVERIFY(second.isNull());
    }

    void childObjectProbesWithoutMoving()
    {
        QObject owner;
        // Qt does not move an object that has a parent to another thread, so this one probes where
        // it is. The owner deletes it.
        auto *pin = new PinCode(&owner);
        StatusLog log(pin);
        pin->sendPinCode(QStringLiteral("123456"));
        QVERIFY(log.waitForCount(2));
        QCOMPARE(log.statuses, (QList<int> { 0, 1 }));
        QCOMPARE(pin->thread(), QThread::currentThread());
    }

private:
    std::unique_ptr<PinAuthService> m_service;
    std::unique_ptr<ReceiverBox> m_box;
};

// No widgets are used, so a core application is enough. The moc include follows the class because
// Q_OBJECT stands in a source file.
QTEST_GUILESS_MAIN(TestPinCode)
#include "test_pincode.moc"
