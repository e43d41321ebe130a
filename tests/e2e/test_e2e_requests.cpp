// The sender asking a receiver that wants to be asked: the real program under Xvfb, driven
// with XTest, against the scripted box in its own network namespace. Mirror on a box whose
// moderator must allow it, then an invitation from the box accepted without asking.
#include "AcceptingBox.h"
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

private:
    void boxSays(const QByteArray &line);
    int messengerLines(const QByteArray &key);
    int setups();

    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
};

void TestE2eRequests::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(m_boxNetns.setUp(&error), qPrintable(error));
    bool listening = false;
    m_boxNetns.run([&](ReceiverBox &box) {
        scriptAcceptingBox(box);
        box.mirrorData();
        box.stateChannel();
        listening = listenForConnection(box);
    });
    QVERIFY(listening);
    QVERIFY2(m_program.startOnBoxNetwork(&error), qPrintable(error));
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

QTEST_MAIN(TestE2eRequests)
#include "test_e2e_requests.moc"
