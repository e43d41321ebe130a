// The sender asking a receiver that wants to be asked: the real program under Xvfb, driven
// with XTest, against the scripted box in its own network namespace. Mirror on a box whose
// moderator must allow it, then an invitation from the box accepted without asking, then a
// box that allows only after the wait has run out.
#include "BoxCommandChannel.h"
#include "BoxControlSession.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxMirrorData.h"
#include "BoxNamespace.h"
#include "MainWindowPoints.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "XWindowState.h"

#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

class TestE2eRequests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mirrorAllowedByTheModerator();
    void invitationAcceptedWithoutAsking();
    void allowedAfterTheWaitStartsNothing();

private:
    void boxSays(const QByteArray &line);
    int messengerLines(const QByteArray &key);
    int setups();

    XWindowState m_xState;
    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
};

void TestE2eRequests::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(startWithBoxReadyForMirroring(m_boxNetns, m_program, &error), qPrintable(error));
    QVERIFY(m_program.connectByTyping(BoxNamespace::boxAddress().toString()));
}

void TestE2eRequests::cleanupTestCase()
{
    m_program.stop();
}

void TestE2eRequests::boxSays(const QByteArray &line)
{
    m_boxNetns.run([&](ReceiverBox &box) { box.messenger().sendLine(line); });
}

int TestE2eRequests::messengerLines(const QByteArray &key)
{
    return m_boxNetns.get<int>([&](ReceiverBox &box) { return box.messenger().linesContaining(key).size(); });
}

int TestE2eRequests::setups()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) {
        int count = 0;
        for (const BoxControlSession::Request &request : box.controlSession()->requests())
            count += request.method == "SETUP" ? 1 : 0;
        return count;
    });
}

// The box asks for permission (cast mode 2): Mirror sends the request and the waiting
// notice shows; the moderator allows and the box gets its SETUP.
void TestE2eRequests::mirrorAllowedByTheModerator()
{
    boxSays(R"({"castMode":2})");
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 24")));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("requests-00-connected"));
    m_program.click(kMirrorButton);
    QVERIFY(waitUntil([&] { return messengerLines("\"requestCast\": 7") == 1; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Waiting for cast permission...")));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("requests-01-waiting-for-permission"));
    QCOMPARE(setups(), 0);

    boxSays(R"({"replyCastRequest":1})");
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 16")));
    QVERIFY(waitUntil([&] { return setups() >= 1; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 6")));

    // The box switches mirroring off: the session ends and the window comes back.
    boxSays(R"({"castMode":0})");
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 10")));
    QTest::qWait(1500);
    m_program.screenshot(QStringLiteral("requests-02-mirroring-ended"));
}

// With nothing in the settings, the box's invitation starts mirroring at once and is
// answered 1.
void TestE2eRequests::invitationAcceptedWithoutAsking()
{
    const int before = setups();
    boxSays(R"({"inviteCast":"Teacher"})");
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 22")));
    QVERIFY(waitUntil([&] { return messengerLines("\"replyCastInvite\": 1") == 1; }, kWaitMs));
    QVERIFY(waitUntil([&] { return setups() > before; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 6"), 2));
    QCOMPARE(m_program.logCount(QStringLiteral("invite cast")), 0);
}

// The box answers from its preview queue (cast mode 4) and lets the 14000 ms wait run out;
// its "allowed" comes after the time-out notice is up: no mirroring starts, and the notice
// stays as it is.
void TestE2eRequests::allowedAfterTheWaitStartsNothing()
{
    // The invitation's mirroring ends first: the box switches mirroring on and off again (it
    // reports a mode only when it changes).
    const int stopsBefore = m_program.logCount(QStringLiteral("Notify Status: 10"));
    boxSays(R"({"castMode":1})");
    boxSays(R"({"castMode":0})");
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 10"), stopsBefore + 1));
    const int modesBefore = m_program.logCount(QStringLiteral("Notify Status: 24"));
    boxSays(R"({"castMode":4})");
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 24"), modesBefore + 1));
    QTest::qWait(1500); // the window raised after the stop has settled
    const QList<QRect> windowsBefore = m_xState.mappedWindows();
    const int requestsBefore = messengerLines("\"requestCast\": 7");
    const int setupsBefore = setups();
    const int timeOutsBefore = m_program.logCount(QStringLiteral("Request timeout!"));

    m_program.click(kMirrorButton);
    QVERIFY(waitUntil([&] { return messengerLines("\"requestCast\": 7") == requestsBefore + 1; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Waiting for cast preview permission...")));
    QVERIFY(m_program.waitForLog(QStringLiteral("Request timeout!"), timeOutsBefore + 1, 14000 + kWaitMs));
    QList<QRect> timeOutNotice;
    QVERIFY(waitUntil(
        [&] {
            timeOutNotice = m_xState.mappedWindows();
            for (const QRect &rect : windowsBefore)
                timeOutNotice.removeOne(rect);
            return timeOutNotice.size() == 1;
        },
        kWaitMs));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("requests-03-timed-out"));
    const QList<QRect> windowsTimedOut = m_xState.mappedWindows();
    const int allowedBefore = m_program.logCount(QStringLiteral("Notify Status: 16"));

    const QString ignored = QStringLiteral("with no request awaited, ignored");
    boxSays(R"({"replyCastRequest":1})");
    QVERIFY(waitUntil(
        [&] {
            return m_program.logCount(ignored) > 0
                || m_program.logCount(QStringLiteral("Notify Status: 16")) > allowedBefore;
        },
        kWaitMs));
    QTest::qWait(1000); // a session would have sent its SETUP by now
    QCOMPARE(setups(), setupsBefore);
    QCOMPARE(m_xState.mappedWindows(), windowsTimedOut);
    QCOMPARE(m_program.logCount(QStringLiteral("Notify Status: 16")), allowedBefore);
    QCOMPARE(m_program.logCount(ignored), 1);
    m_program.screenshot(QStringLiteral("requests-04-late-answer-ignored"));
}

QTEST_MAIN(TestE2eRequests)
#include "test_e2e_requests.moc"
