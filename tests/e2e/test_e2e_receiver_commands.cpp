// What the box decides, in the whole program under Xvfb, driven with XTest, against the
// scripted box in its own network namespace: the box asks the PC to start and to stop
// mirroring in its keep-alive replies; it says "STOP_MIRROR" on the state channel in the
// second after the stream was lost, so mirroring is not set up again; and it stops answering
// heartbeats, which the program bears while mirroring and takes for the end of the session
// once mirroring has stopped. Each step leaves a screenshot in the gallery folder.
#include "BoxControlSession.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxMirrorData.h"
#include "BoxNamespace.h"
#include "BoxStateChannel.h"
#include "MainWindowPoints.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "TestH264Decoder.h"
#include "XWindowState.h"

#include <QRegularExpression>
#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// The keep-alive reply's commands.
constexpr int kStartMirroring = 768;
constexpr int kStopMirroring = 769;
constexpr quint16 kFramePacket = 257;
// How long after a lost stream the program listens for the box's stop word.
constexpr qint64 kStopWordWaitMs = 1000;

// The connected page's source line, where the mirroring page shows something else.
const QRect kSourceLine(440, 504, 190, 18);

} // namespace

class TestE2eReceiverCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keepAliveCommandsStartAndStopMirroring();
    void stopWordInsideTheWaitAfterALostStream();
    void heartbeatsLostEndTheSessionOnlyWhenNotMirroring();

private:
    QRect programWindow() const
    {
        return { m_program.windowOrigin(), QSize(ProgramUnderTest::kWindowWidth, ProgramUnderTest::kWindowHeight) };
    }
    int requestsOf(const QByteArray &method);
    // Mirroring runs set up: each begins with the video SETUP, the one that carries "AspectRatio".
    int runs();
    int frames();
    int stateConnections();
    // The value of the "Status" header of the keep-alive's latest request.
    QString keepAliveStatus();
    void queueKeepAliveCommand(int command);
    // The box asks for mirroring and the new run sends frames, with its state channel open.
    void mirroringStartedByTheBox();
    // After a lost stream, the stop word sent once the program has begun to wait for it;
    // false when the word reached the program too late for the wait (a loaded machine).
    bool loseTheStreamAndSayStop(bool *insideTheWait);

    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
    XWindowState m_xState;
    QImage m_connectTitle;
    QImage m_unconnectedTabs;
    QImage m_idleSourceLine;
};

void TestE2eReceiverCommands::initTestCase()
{
    corvane::test::initTestApplication();
    QVERIFY(m_xState.isOpen());
    QString error;
    QVERIFY2(startWithBoxReadyForMirroring(m_boxNetns, m_program, &error), qPrintable(error));
    m_connectTitle = m_program.grabSettledWindowPart(kConnectTitle);
    m_unconnectedTabs = m_program.grabSettledWindowPart(kTabColumn);

    QVERIFY(m_program.connectByTyping(BoxNamespace::boxAddress().toString()));
    QTest::qWait(800);
    m_idleSourceLine = m_program.grabWindowPart(kSourceLine);
    m_program.screenshot(QStringLiteral("receiver-commands-00-connected"));
}

void TestE2eReceiverCommands::cleanupTestCase()
{
    m_program.stop();
}

int TestE2eReceiverCommands::requestsOf(const QByteArray &method)
{
    return m_boxNetns.get<int>([&](ReceiverBox &box) {
        int count = 0;
        for (const BoxControlSession::Request &request : box.controlSession()->requests())
            count += request.method == method ? 1 : 0;
        return count;
    });
}

int TestE2eReceiverCommands::runs()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) {
        int count = 0;
        for (const BoxControlSession::Request &request : box.controlSession()->requests())
            count += request.method == "SETUP" && request.head.contains("AspectRatio: ") ? 1 : 0;
        return count;
    });
}

int TestE2eReceiverCommands::frames()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) { return box.mirrorData()->countOfType(kFramePacket); });
}

int TestE2eReceiverCommands::stateConnections()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) { return box.stateChannel()->connectionCount(); });
}

QString TestE2eReceiverCommands::keepAliveStatus()
{
    const QByteArray request = m_boxNetns.get<QByteArray>([](ReceiverBox &box) {
        return box.keepAlive().requests().isEmpty() ? QByteArray() : box.keepAlive().requests().last();
    });
    return QRegularExpression(QStringLiteral("\r\nStatus: (\\d+)\r\n")).match(QString::fromLatin1(request)).captured(1);
}

void TestE2eReceiverCommands::queueKeepAliveCommand(int command)
{
    m_boxNetns.run([command](ReceiverBox &box) { box.keepAlive().queueCommand(command); });
}

void TestE2eReceiverCommands::mirroringStartedByTheBox()
{
    const int runsBefore = runs();
    const int stateChannels = stateConnections();
    queueKeepAliveCommand(kStartMirroring);
    QVERIFY(waitUntil([&] { return runs() > runsBefore; }, kWaitMs));
    QVERIFY(waitUntil([&] { return stateConnections() > stateChannels; }, kWaitMs));
    const int framesNow = frames();
    QVERIFY(waitUntil([&] { return frames() >= framesNow + 3; }, kWaitMs));
}

void TestE2eReceiverCommands::keepAliveCommandsStartAndStopMirroring()
{
    QVERIFY(waitUntil([&] { return keepAliveStatus() == QLatin1String("0"); }, kWaitMs));
    queueKeepAliveCommand(kStartMirroring);
    QVERIFY(m_program.waitForLog(QStringLiteral("recv start command from receiver")));
    QVERIFY(m_program.waitForStatus(34, 1));
    QVERIFY(waitUntil([&] { return runs() == 1; }, kWaitMs));
    QVERIFY(waitUntil([&] { return frames() >= 3; }, kWaitMs));
    QVERIFY(m_program.waitForStatus(6, 1));
    // The keep-alive tells the box that mirroring runs.
    QVERIFY(waitUntil([&] { return keepAliveStatus() == QLatin1String("1"); }, kWaitMs));
    // The box gets this screen as pictures it can decode.
    const QList<BoxMirrorData::Packet> packets
        = m_boxNetns.get<QList<BoxMirrorData::Packet>>([](ReceiverBox &box) { return box.mirrorData()->packets(); });
    TestH264Decoder decoder;
    int pictures = 0;
    for (const BoxMirrorData::Packet &packet : packets)
        pictures += decoder.decode(packet.payload).isNull() ? 0 : 1;
    QCOMPARE(decoder.decodeErrors(), 0);
    QVERIFY(pictures >= 1);
    m_program.screenshot(QStringLiteral("receiver-commands-01-started-by-the-box"));

    // Asked again while mirroring: the one run goes on.
    const int keepAlives = m_boxNetns.get<int>([](ReceiverBox &box) { return box.keepAlive().requests().size(); });
    queueKeepAliveCommand(kStartMirroring);
    QVERIFY(m_program.waitForStatus(34, 2));
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<int>([](ReceiverBox &box) { return box.keepAlive().requests().size(); })
                  >= keepAlives + 4; },
        kWaitMs));
    QCOMPARE(runs(), 1);

    const int raisedBefore = m_xState.aboveRequests();
    queueKeepAliveCommand(kStopMirroring);
    QVERIFY(m_program.waitForLog(QStringLiteral("recv stop command from receiver")));
    QVERIFY(m_program.waitForStatus(35, 1));
    QVERIFY(waitUntil([&] { return requestsOf("TEARDOWN") == 1; }, kWaitMs));
    QVERIFY(waitUntil([&] { return keepAliveStatus() == QLatin1String("0"); }, kWaitMs));
    // The idle page, the window shown again and held above for a moment.
    QVERIFY(waitUntil([&] { return m_program.grabWindowPart(kSourceLine) == m_idleSourceLine; }, kWaitMs));
    QVERIFY(waitUntil([&] { return m_xState.aboveRequests() > raisedBefore; }, kWaitMs));
    QVERIFY(!m_xState.isIconic(programWindow()));
    const int framesAfterStop = frames();
    QTest::qWait(1500);
    QVERIFY(frames() <= framesAfterStop + 1);
    QCOMPARE(runs(), 1);
    m_program.screenshot(QStringLiteral("receiver-commands-02-stopped-by-the-box"));
}

bool TestE2eReceiverCommands::loseTheStreamAndSayStop(bool *insideTheWait)
{
    const QString lost = QStringLiteral("STATUS_ERROR_STREAM_H264");
    const QString cutoff = QStringLiteral(" is disconnected by user cutoff");
    const QString reconnect = QStringLiteral("isReconnect is true");
    const int lostBefore = m_program.logCount(lost);
    const int endsBefore = m_program.logCount(cutoff) + m_program.logCount(reconnect);
    m_boxNetns.run([](ReceiverBox &box) { box.controlSession()->dropClient(); });
    // The program logs the lost stream as it begins to wait for the stop word.
    if (!m_program.waitForLog(lost, lostBefore + 1))
        return false;
    m_boxNetns.run([](ReceiverBox &box) { box.stateChannel()->send("STOP_MIRROR"); });
    if (!waitUntil([&] { return m_program.logCount(cutoff) + m_program.logCount(reconnect) > endsBefore; }, kWaitMs))
        return false;

    // When the word arrived, counted from the start of the wait, by the program's own log.
    const QStringList lines = m_program.logLines();
    int lostLine = -1;
    for (int i = 0, seen = 0; i < lines.size() && lostLine < 0; ++i)
        if (lines.at(i).contains(lost) && ++seen == lostBefore + 1)
            lostLine = i;
    if (lostLine < 0)
        return false;
    const QDateTime lostAt = ProgramUnderTest::logTime(lines.at(lostLine));
    for (int i = lostLine + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.contains(QLatin1String("Receive command: ")) && line.contains(QLatin1String("STOP_MIRROR"))) {
            // A margin for the program's own look at the word before the wait ends.
            *insideTheWait = lostAt.msecsTo(ProgramUnderTest::logTime(line)) < kStopWordWaitMs - 200;
            return true;
        }
    }
    return false;
}

// The box says that it ended the mirroring only after the stream was lost, while the program
// waits for that word: no new run.
void TestE2eReceiverCommands::stopWordInsideTheWaitAfterALostStream()
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        mirroringStartedByTheBox();
        if (QTest::currentTestFailed())
            return;
        const int runsBefore = runs();
        const int cutoffs = m_program.logCount(QStringLiteral(" is disconnected by user cutoff"));
        const int reconnects = m_program.logCount(QStringLiteral("isReconnect is true"));
        const int reconnectStatuses = m_program.statusCount(32);
        bool inside = false;
        QVERIFY(loseTheStreamAndSayStop(&inside));
        if (!inside) {
            qWarning("the stop word reached the program after its wait; again");
            // A late word let the program set mirroring up again: that run is stopped first.
            if (m_program.logCount(QStringLiteral("isReconnect is true")) > reconnects)
                QVERIFY(waitUntil([&] { return runs() > runsBefore; }, kWaitMs));
            const int stops = m_program.statusCount(35);
            queueKeepAliveCommand(kStopMirroring);
            QVERIFY(m_program.waitForStatus(35, stops + 1));
            continue;
        }
        QCOMPARE(m_program.logCount(QStringLiteral(" is disconnected by user cutoff")), cutoffs + 1);
        QVERIFY(waitUntil([&] { return m_program.grabWindowPart(kSourceLine) == m_idleSourceLine; }, kWaitMs));
        QTest::qWait(2500);
        QCOMPARE(runs(), runsBefore);
        QCOMPARE(m_program.logCount(QStringLiteral("isReconnect is true")), reconnects);
        QCOMPARE(m_program.statusCount(32), reconnectStatuses);
        m_program.screenshot(QStringLiteral("receiver-commands-03-stop-word-after-the-drop"));
        return;
    }
    QFAIL("the stop word never reached the program within its wait");
}

// The box stops answering heartbeats: while mirroring the program waits longer each time,
// and mirroring goes on; once mirroring has stopped, the next loss ends the session, without
// a goodbye, and the connect page returns.
void TestE2eReceiverCommands::heartbeatsLostEndTheSessionOnlyWhenNotMirroring()
{
    mirroringStartedByTheBox();
    if (QTest::currentTestFailed())
        return;
    const int disconnects = m_program.statusCount(4);
    const int limitRaises = m_program.logCount(QStringLiteral("Messenger::addTimeOutCount"));
    const int messengerConnections
        = m_boxNetns.get<int>([](ReceiverBox &box) { return box.messenger().connectionCount(); });
    m_boxNetns.run([](ReceiverBox &box) { box.messenger().setReplyHeartbeats(false); });
    // Twelve heartbeats unanswered, then five more each time.
    QVERIFY(m_program.waitForLog(QStringLiteral("Messenger::addTimeOutCount"), limitRaises + 2, 30000));
    QVERIFY(m_program.logCount(QStringLiteral("dealCMD1: 10")) >= 2);
    QCOMPARE(m_program.statusCount(4), disconnects);
    const int framesNow = frames();
    QVERIFY(waitUntil([&] { return frames() >= framesNow + 3; }, kWaitMs));
    m_program.screenshot(QStringLiteral("receiver-commands-04-heartbeats-lost-while-mirroring"));

    const int stops = m_program.statusCount(35);
    queueKeepAliveCommand(kStopMirroring);
    QVERIFY(m_program.waitForStatus(35, stops + 1));
    QVERIFY(m_program.waitForStatus(4, disconnects + 1));
    QVERIFY(m_program.waitForLog(QStringLiteral("Messenger::~Messenger")));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("receiver-commands-05-session-ended"));
    QVERIFY(waitUntil([&] { return m_program.grabWindowPart(kConnectTitle) == m_connectTitle; }, kWaitMs));
    QVERIFY(waitUntil([&] { return m_program.grabWindowPart(kTabColumn) == m_unconnectedTabs; }, kWaitMs));
    // The program closes the messenger and the keep-alive; it says no goodbye.
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<bool>([](ReceiverBox &box) {
                  return !box.messenger().hasClient() && !box.keepAlive().hasClient();
              }); },
        kWaitMs));
    QCOMPARE(m_boxNetns.get<int>([](ReceiverBox &box) { return box.messenger().connectionCount(); }),
             messengerConnections);
    QVERIFY(m_boxNetns.get<bool>(
        [](ReceiverBox &box) { return box.messenger().linesContaining("\"disconnect\"").isEmpty(); }));
}

QTEST_MAIN(TestE2eReceiverCommands)
#include "test_e2e_receiver_commands.moc"
