// How a session ends in the whole program under Xvfb, driven with XTest, against the scripted
// box in its own network namespace: the PC's address taken off its link while mirroring, while
// the preview runs and while the views run ends the session within one look of the network
// watcher, stops what ran and takes its windows away, and nothing of it comes back with the
// address; the window's close button while mirroring says goodbye to a newer box, tears the
// run down and ends the program with exit code 0, and an older box gets the teardown without
// a goodbye. Each step leaves a screenshot in the gallery folder.
#include "BoxCommandChannel.h"
#include "BoxControlSession.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxMirrorData.h"
#include "BoxNamespace.h"
#include "BoxPicturePull.h"
#include "BoxStateChannel.h"
#include "MainWindowPoints.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "XWindowState.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QProcess>
#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// The no-network page's picture and title, where the other pages show something else.
const QRect kNoNetworkPicture(480, 280, 240, 180);
// The network watcher looks every three seconds.
constexpr qint64 kNetworkLookMs = 3000;
constexpr quint16 kFramePacket = 257;
const QByteArray kOlderBox = R"({"name":"Old Room","feature":"0","id":"00AABBCCDDEF"})";

bool runIp(const QStringList &arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    return ip.waitForFinished(5000) && ip.exitCode() == 0;
}

// What the box's screen shows, as the picture pull sends it.
QByteArray boxScreen()
{
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QPainter(&picture).fillRect(0, 0, 320, 180, Qt::yellow);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

class TestE2eSessionEnds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void lostNetworkEndsTheSession_data();
    void lostNetworkEndsTheSession();
    void closeButtonWhileMirroringToANewerBox();
    void closeButtonWhileMirroringToAnOlderBox();

private:
    bool takeTheAddressAway(QDateTime *at);
    bool giveTheAddressBack();
    void connectAndAllowEverything();
    void mirror();
    int requestsOf(const QByteArray &method);
    int frames();
    bool mirrorStreamOpen();
    int picturePulls();
    // The box's connections so far: messenger, keep-alive, control session, state channel.
    QList<int> boxConnections();
    QByteArray commandChannelBytes();

    BoxNamespace m_boxNetns;
    bool m_addressTaken = false;
    XWindowState m_xState;
    std::unique_ptr<ProgramUnderTest> m_program;
    QImage m_connectTitle;
    QImage m_unconnectedTabs;
    QImage m_noNetworkPage;
};

void TestE2eSessionEnds::initTestCase()
{
    corvane::test::initTestApplication();
    QVERIFY(m_xState.isOpen());
    QString error;
    QVERIFY2(m_boxNetns.setUp(&error), qPrintable(error));
    bool listening = false;
    const QList<QByteArray> screen = BoxPicturePull::fragments(boxScreen(), 3);
    m_boxNetns.run([&](ReceiverBox &box) {
        box.picturePull()->setAnswer(screen);
        listening = listenForMirroring(box) && box.picturePull()->isBound();
    });
    QVERIFY(listening);
    m_program = std::make_unique<ProgramUnderTest>();
    QVERIFY2(m_program->startOnBoxNetwork(&error), qPrintable(error));
    m_connectTitle = m_program->grabSettledWindowPart(kConnectTitle);
    m_unconnectedTabs = m_program->grabSettledWindowPart(kTabColumn);
    const QImage connectPage = m_program->grabSettledWindowPart(kNoNetworkPicture);

    // The no-network page as it looks without a session.
    QDateTime lostAt;
    QVERIFY(takeTheAddressAway(&lostAt));
    QVERIFY(m_program->waitForStatus(13, 1));
    QVERIFY(waitUntil([&] { return m_program->grabWindowPart(kNoNetworkPicture) != connectPage; }, kWaitMs));
    QTest::qWait(500);
    m_noNetworkPage = m_program->grabWindowPart(kNoNetworkPicture);
    QVERIFY(giveTheAddressBack());
    QVERIFY(m_program->waitForStatus(14, 1));
    QVERIFY(waitUntil([&] { return m_program->grabWindowPart(kConnectTitle) == m_connectTitle; }, kWaitMs));
}

void TestE2eSessionEnds::cleanupTestCase()
{
    m_program->stop();
}

// A check that failed while the address was away leaves the network to the next one.
void TestE2eSessionEnds::cleanup()
{
    if (m_addressTaken && giveTheAddressBack())
        waitUntil([&] { return m_program->grabWindowPart(kConnectTitle) == m_connectTitle; }, kWaitMs);
}

bool TestE2eSessionEnds::takeTheAddressAway(QDateTime *at)
{
    *at = QDateTime::currentDateTime();
    m_addressTaken = runIp({ "addr", "del", "10.77.0.1/24", "dev", "cvpc0" });
    return m_addressTaken;
}

bool TestE2eSessionEnds::giveTheAddressBack()
{
    m_addressTaken = !(runIp({ "addr", "add", "10.77.0.1/24", "brd", "+", "dev", "cvpc0" })
                       && runIp({ "route", "add", "default", "via", "10.77.0.2", "dev", "cvpc0" }));
    return !m_addressTaken;
}

void TestE2eSessionEnds::connectAndAllowEverything()
{
    QVERIFY(m_program->connectByTyping(BoxNamespace::boxAddress().toString()));
    const int radioModes = m_program->logCount(QStringLiteral("dealCMD3 code: 15"));
    m_boxNetns.run([](ReceiverBox &box) {
        box.messenger().sendLine(R"({"castMode":1})");
        box.messenger().sendLine(R"({"mirrorMode":1})");
        box.messenger().sendLine(R"({"radioMode":1})");
    });
    QVERIFY(m_program->waitForLog(QStringLiteral("dealCMD3 code: 15"), radioModes + 1));
    QTest::qWait(500);
}

void TestE2eSessionEnds::mirror()
{
    const int setups = requestsOf("SETUP");
    const int framesBefore = frames();
    const int started = m_program->statusCount(6);
    m_program->click(kMirrorButton);
    QVERIFY(waitUntil([&] { return requestsOf("SETUP") > setups; }, kWaitMs));
    QVERIFY(waitUntil([&] { return frames() >= framesBefore + 3; }, kWaitMs));
    QVERIFY(m_program->waitForStatus(6, started + 1));
}

int TestE2eSessionEnds::requestsOf(const QByteArray &method)
{
    return m_boxNetns.get<int>([&](ReceiverBox &box) {
        int count = 0;
        for (const BoxControlSession::Request &request : box.controlSession()->requests())
            count += request.method == method ? 1 : 0;
        return count;
    });
}

int TestE2eSessionEnds::frames()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) { return box.mirrorData()->countOfType(kFramePacket); });
}

bool TestE2eSessionEnds::mirrorStreamOpen()
{
    return m_boxNetns.get<bool>([](ReceiverBox &box) { return box.mirrorData()->hasClient(); });
}

int TestE2eSessionEnds::picturePulls()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) { return box.picturePull()->requests().size(); });
}

QList<int> TestE2eSessionEnds::boxConnections()
{
    return m_boxNetns.get<QList<int>>([](ReceiverBox &box) {
        int setups = 0;
        for (const BoxControlSession::Request &request : box.controlSession()->requests())
            setups += request.method == "SETUP" ? 1 : 0;
        return QList<int> { box.messenger().connectionCount(), box.keepAlive().connectionCount(), setups,
                            box.stateChannel()->connectionCount() };
    });
}

QByteArray TestE2eSessionEnds::commandChannelBytes()
{
    return m_boxNetns.get<QByteArray>([](ReceiverBox &box) { return box.commandChannel().allReceived(); });
}

void TestE2eSessionEnds::lostNetworkEndsTheSession_data()
{
    QTest::addColumn<QString>("running");
    // What stops shows in the log as it stops.
    QTest::addColumn<QStringList>("stopLines");
    QTest::newRow("mirroring") << QStringLiteral("mirroring")
                               << QStringList { QStringLiteral("desktop_rtsp stopMirror") };
    QTest::newRow("preview") << QStringLiteral("preview")
                             << QStringList { QStringLiteral("desktop_preview::stopPreview") };
    QTest::newRow("views") << QStringLiteral("views")
                           << QStringList { QStringLiteral("desktop_radioview::stopRadioview"),
                                            QStringLiteral("desktop_radioview_v2_fullscreen::stopRadioview") };
}

void TestE2eSessionEnds::lostNetworkEndsTheSession()
{
    QFETCH(QString, running);
    QFETCH(QStringList, stopLines);
    connectAndAllowEverything();
    const int windowsBefore = m_xState.mappedWindows().size();
    if (running == QLatin1String("mirroring")) {
        mirror();
    } else if (running == QLatin1String("preview")) {
        const int pulls = picturePulls();
        m_program->click(kMirrorControlButton);
        QVERIFY(waitUntil([&] { return m_xState.mappedWindows().size() > windowsBefore; }, kWaitMs));
        QVERIFY(waitUntil([&] { return picturePulls() >= pulls + 3; }, kWaitMs));
    } else {
        const int pulls = picturePulls();
        m_program->click(kViewTab);
        QVERIFY(waitUntil([&] { return picturePulls() >= pulls + 3; }, kWaitMs));
        m_program->click(kFullScreenButton);
        QVERIFY(waitUntil([&] { return m_xState.mappedWindows().size() > windowsBefore; }, kWaitMs));
    }
    QTest::qWait(500);
    m_program->screenshotScreen(QStringLiteral("session-ends-%1-01-running").arg(running));

    QList<int> stopsBefore;
    for (const QString &line : stopLines)
        stopsBefore << m_program->logCount(line);
    const int messengersGone = m_program->logCount(QStringLiteral("Messenger::~Messenger"));
    const int lostBefore = m_program->statusCount(13);
    QDateTime lostAt;
    QVERIFY(takeTheAddressAway(&lostAt));
    const QDateTime goneAt = QDateTime::currentDateTime();
    QVERIFY(m_program->waitForStatus(13, lostBefore + 1));
    // Seen at the watcher's next look after the address went, by the program's own clock.
    const QStringList lostLines = m_program->logLines().filter(QStringLiteral("Notify Status: 13"));
    const QDateTime seenAt = ProgramUnderTest::logTime(lostLines.at(lostBefore));
    for (const QString &look : m_program->logLines().filter(QStringLiteral("network status  true"))) {
        if (ProgramUnderTest::logTime(look) > goneAt)
            QFAIL(qPrintable(QStringLiteral("a look after the loss did not see it: ") + look));
    }
    QVERIFY2(lostAt.msecsTo(seenAt) <= kNetworkLookMs + 1000, qPrintable(QString::number(lostAt.msecsTo(seenAt))));
    QVERIFY(waitUntil([&] { return m_program->grabWindowPart(kNoNetworkPicture) == m_noNetworkPage; }, kWaitMs));
    // The session ended and what ran stopped, its windows gone; the tabs are those of no
    // receiver.
    QVERIFY(waitUntil([&] { return m_program->grabWindowPart(kTabColumn) == m_unconnectedTabs; }, kWaitMs));
    QVERIFY(m_program->waitForLog(QStringLiteral("Messenger::~Messenger"), messengersGone + 1));
    for (int i = 0; i < stopLines.size(); ++i)
        QVERIFY2(m_program->waitForLog(stopLines.at(i), stopsBefore.at(i) + 1), qPrintable(stopLines.at(i)));
    QVERIFY(waitUntil([&] { return m_xState.mappedWindows().size() == windowsBefore; }, kWaitMs));
    m_program->screenshotScreen(QStringLiteral("session-ends-%1-02-no-network").arg(running));

    // The address comes back, the session does not: no new connection, no pictures asked
    // for, no frames, and neither the messenger's heartbeat nor the mirroring run's keep-alive
    // goes on in the program.
    const QList<int> connections = boxConnections();
    const int backBefore = m_program->statusCount(14);
    QVERIFY(giveTheAddressBack());
    QVERIFY(m_program->waitForStatus(14, backBefore + 1));
    QVERIFY(waitUntil([&] { return m_program->grabWindowPart(kConnectTitle) == m_connectTitle; }, kWaitMs));
    QCOMPARE(m_program->grabWindowPart(kTabColumn), m_unconnectedTabs);
    // Frames the program wrote before the loss can still reach the box now (the kernel
    // delivers what a closed socket had queued): count from when that stream has ended.
    QVERIFY(waitUntil([&] { return !mirrorStreamOpen(); }, kWaitMs));
    const int pulls = picturePulls();
    const int framesBack = frames();
    const int heartbeats = m_program->logCount(QStringLiteral("Messenger heartbeat:"));
    const int runKeepAlives = m_program->logCount(QStringLiteral(") HeartBeat: "));
    QTest::qWait(3000);
    QCOMPARE(boxConnections(), connections);
    QCOMPARE(picturePulls(), pulls);
    QCOMPARE(frames(), framesBack);
    QCOMPARE(m_program->logCount(QStringLiteral("Messenger heartbeat:")), heartbeats);
    QCOMPARE(m_program->logCount(QStringLiteral(") HeartBeat: ")), runKeepAlives);
    m_program->screenshot(QStringLiteral("session-ends-%1-03-back").arg(running));
}

void TestE2eSessionEnds::closeButtonWhileMirroringToANewerBox()
{
    connectAndAllowEverything();
    mirror();
    const int goodbyes = m_boxNetns.get<int>(
        [](ReceiverBox &box) { return box.messenger().linesContaining("\"disconnect\": \"N\"").size(); });
    const int teardowns = requestsOf("TEARDOWN");
    m_program->click(kCloseButton);
    QVERIFY(m_program->waitForExit());
    QCOMPARE(m_program->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->process().exitCode(), 0);
    QCOMPARE(m_program->logCount(QStringLiteral("CorvaneMainWindow::exitApp")), 1);
    // The box heard the goodbye and the teardown, and its connections closed.
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<int>([](ReceiverBox &box) {
                  return box.messenger().linesContaining("\"disconnect\": \"N\"").size();
              }) == goodbyes + 1; },
        kWaitMs));
    QVERIFY(waitUntil([&] { return requestsOf("TEARDOWN") == teardowns + 1; }, kWaitMs));
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<bool>([](ReceiverBox &box) {
                  return !box.messenger().hasClient() && !box.keepAlive().hasClient() && !box.mirrorData()->hasClient();
              }); },
        kWaitMs));
    QVERIFY(!commandChannelBytes().contains("sayByebye"));
}

void TestE2eSessionEnds::closeButtonWhileMirroringToAnOlderBox()
{
    m_boxNetns.run([](ReceiverBox &box) { box.commandChannel().setServerInfo(kOlderBox); });
    m_program = std::make_unique<ProgramUnderTest>();
    QString error;
    QVERIFY2(m_program->startOnBoxNetwork(&error), qPrintable(error));
    QVERIFY(m_program->connectByTyping(BoxNamespace::boxAddress().toString()));
    QVERIFY(m_program->waitForLog(QStringLiteral("is old Server version")));
    const int messengerConnections
        = m_boxNetns.get<int>([](ReceiverBox &box) { return box.messenger().connectionCount(); });
    mirror();
    m_program->screenshot(QStringLiteral("session-ends-older-box-mirroring"));

    const int teardowns = requestsOf("TEARDOWN");
    m_program->click(kCloseButton);
    QVERIFY(m_program->waitForExit());
    QCOMPARE(m_program->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->process().exitCode(), 0);
    QVERIFY(waitUntil([&] { return requestsOf("TEARDOWN") == teardowns + 1; }, kWaitMs));
    // Its link on the command channel closed with the program, without a goodbye; it never
    // had a messenger line.
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<bool>([](ReceiverBox &box) {
                  return !box.commandChannel().hasClient() && !box.keepAlive().hasClient()
                      && !box.mirrorData()->hasClient();
              }); },
        kWaitMs));
    QVERIFY(!commandChannelBytes().contains("sayByebye"));
    QCOMPARE(m_boxNetns.get<int>([](ReceiverBox &box) { return box.messenger().connectionCount(); }),
             messengerConnections);
}

QTEST_MAIN(TestE2eSessionEnds)
#include "test_e2e_session_ends.moc"
