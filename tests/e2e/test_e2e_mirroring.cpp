// Mirroring in the whole program under Xvfb, driven with XTest, against the scripted box in
// its own network namespace: Mirror sends the screen to the box and minimises the window, the
// mirroring time counts, a dropped control connection is set up again about a second later,
// pause holds the frames and the time until resumed, Stop brings the idle page back with the
// time starting over, and a box that said it ends the mirroring is not reconnected. Each step
// leaves a screenshot in the gallery folder.
#include "BoxCommandChannel.h"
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

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Points of the window at scale 1.
const QPoint kPauseButton(698, 489);
const QPoint kStopButton(748, 489);
// The mirroring page's time, and the connected page's source line (where no click points).
const QRect kMirroringTime(458, 492, 80, 20);
const QRect kSourceLine(440, 504, 190, 18);

constexpr quint16 kFramePacket = 257;

} // namespace

class TestE2eMirroring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mirrorSendsTheScreenAndMinimises();
    void droppedControlConnectionIsSetUpAgain();
    void pauseHoldsFramesAndTimeUntilResumed();
    void stopShowsTheIdlePageAndTheTimeStartsOver();
    void stopWordFromTheBoxMeansNoReconnection();

private:
    QImage grabWindowPart(const QRect &windowRect) const;
    QRect programWindow() const
    {
        return { m_program.windowOrigin(), QSize(ProgramUnderTest::kWindowWidth, ProgramUnderTest::kWindowHeight) };
    }
    bool mirroringPageShown() const;
    // The distinct pictures of the mirroring time, as they change, until count are seen.
    QList<QImage> timePictures(int count) const;
    int setups();
    int frames();

    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
    XWindowState m_xState;
    QImage m_idleSourceLine;
    QList<QImage> m_firstTimes;
};

void TestE2eMirroring::initTestCase()
{
    corvane::test::initTestApplication();
    QVERIFY(m_xState.isOpen());
    QString error;
    QVERIFY2(startWithBoxReadyForMirroring(m_boxNetns, m_program, &error), qPrintable(error));

    QVERIFY(m_program.connectByTyping(BoxNamespace::boxAddress().toString()));
    // The box allows mirroring without asking.
    m_boxNetns.run([](ReceiverBox &box) { box.messenger().sendLine(R"({"castMode":1})"); });
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 24")));
    QTest::qWait(800);
    m_idleSourceLine = grabWindowPart(kSourceLine);
    m_program.screenshot(QStringLiteral("mirroring-00-connected"));
}

void TestE2eMirroring::cleanupTestCase()
{
    m_program.stop();
}

QImage TestE2eMirroring::grabWindowPart(const QRect &windowRect) const
{
    const QRect rect = windowRect.translated(m_program.windowOrigin());
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// The red stop button stands where the connected page has nothing.
bool TestE2eMirroring::mirroringPageShown() const
{
    const QColor stop = grabWindowPart(QRect(kStopButton, QSize(1, 1))).pixelColor(0, 0);
    return stop.red() > 200 && stop.green() < 120 && stop.blue() < 120;
}

QList<QImage> TestE2eMirroring::timePictures(int count) const
{
    QList<QImage> pictures;
    waitUntil(
        [&] {
            const QImage now = grabWindowPart(kMirroringTime);
            if (pictures.isEmpty() || pictures.last() != now)
                pictures << now;
            return pictures.size() >= count;
        },
        count * 2000 + kWaitMs);
    return pictures;
}

int TestE2eMirroring::setups()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) {
        int count = 0;
        for (const BoxControlSession::Request &request : box.controlSession()->requests())
            count += request.method == "SETUP" ? 1 : 0;
        return count;
    });
}

int TestE2eMirroring::frames()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) { return box.mirrorData()->countOfType(kFramePacket); });
}

void TestE2eMirroring::mirrorSendsTheScreenAndMinimises()
{
    m_program.click(kMirrorButton);
    QVERIFY(waitUntil([&] { return setups() >= 1; }, kWaitMs));
    QVERIFY(waitUntil([&] { return frames() >= 3; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 6")));
    // Minimised at the first frame.
    QVERIFY(waitUntil([&] { return m_xState.isIconic(programWindow()); }, kWaitMs));
    QVERIFY(waitUntil([&] { return mirroringPageShown(); }, kWaitMs));

    // The time counts: three different times, a second or so apart.
    const QList<QImage> times = timePictures(3);
    QCOMPARE(times.size(), 3);
    m_firstTimes = times;
    m_program.screenshot(QStringLiteral("mirroring-01-mirroring"));

    // What the box received decodes to pictures of this screen.
    const QList<BoxMirrorData::Packet> packets
        = m_boxNetns.get<QList<BoxMirrorData::Packet>>([](ReceiverBox &box) { return box.mirrorData()->packets(); });
    TestH264Decoder decoder;
    QImage picture;
    for (const BoxMirrorData::Packet &packet : packets) {
        const QImage decoded = decoder.decode(packet.payload);
        if (!decoded.isNull())
            picture = decoded;
    }
    QCOMPARE(decoder.decodeErrors(), 0);
    QVERIFY(!picture.isNull());
    const QImage screen = m_program.grabScreen().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.width() * screen.height(), picture.height() * screen.width());
    const double psnr = picturePsnr(picture, screen.scaled(picture.size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation));
    QVERIFY2(psnr > 20.0, qPrintable(QString::number(psnr)));
    picture.save(QStringLiteral(CORVANE_E2E_GALLERY_DIR "/mirroring-02-box-decoded.png"));
}

void TestE2eMirroring::droppedControlConnectionIsSetUpAgain()
{
    const int before = setups();
    QElapsedTimer dropped;
    dropped.start();
    m_boxNetns.run([](ReceiverBox &box) { box.controlSession()->dropClient(); });
    QVERIFY(waitUntil([&] { return setups() > before; }, kWaitMs));
    const qint64 afterDropMs = dropped.elapsed();
    QVERIFY2(afterDropMs >= 900, qPrintable(QString::number(afterDropMs)));
    QVERIFY(m_program.waitForLog(QStringLiteral("isReconnect is true,reset connect count")));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 6"), 2));
    const int framesNow = frames();
    QVERIFY(waitUntil([&] { return frames() > framesNow + 2; }, kWaitMs));
    m_program.screenshot(QStringLiteral("mirroring-03-set-up-again"));
}

void TestE2eMirroring::pauseHoldsFramesAndTimeUntilResumed()
{
    m_program.click(kPauseButton);
    QVERIFY(m_program.waitForLog(QStringLiteral("mirror pause!")));
    QTest::qWait(500);
    const int pausedFrames = frames();
    const QImage pausedTime = grabWindowPart(kMirroringTime);
    m_program.screenshot(QStringLiteral("mirroring-04-paused"));
    QTest::qWait(2000);
    QVERIFY2(frames() <= pausedFrames + 1, qPrintable(QStringLiteral("%1 -> %2").arg(pausedFrames).arg(frames())));
    QCOMPARE(grabWindowPart(kMirroringTime), pausedTime);

    m_program.click(kPauseButton);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 9")));
    QVERIFY(waitUntil([&] { return frames() > pausedFrames + 3; }, kWaitMs));
    QVERIFY(waitUntil([&] { return grabWindowPart(kMirroringTime) != pausedTime; }, kWaitMs));
    m_program.screenshot(QStringLiteral("mirroring-05-resumed"));
}

void TestE2eMirroring::stopShowsTheIdlePageAndTheTimeStartsOver()
{
    // Stopped at a time later than the early ones, so that seeing those again means the time
    // started over.
    QVERIFY(waitUntil([&] { return !m_firstTimes.contains(grabWindowPart(kMirroringTime)); }, 6000 + kWaitMs));
    const int raisedBefore = m_xState.aboveRequests();
    m_program.click(kStopButton);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 10")));
    QVERIFY(waitUntil([&] { return grabWindowPart(kSourceLine) == m_idleSourceLine; }, kWaitMs));
    // Raised for a moment so the presenter sees the window again.
    QVERIFY(waitUntil([&] { return m_xState.aboveRequests() > raisedBefore; }, kWaitMs));
    QVERIFY(!m_xState.isIconic(programWindow()));
    m_program.screenshot(QStringLiteral("mirroring-06-stopped"));
    const int framesAfterStop = frames();
    QTest::qWait(1500);
    QVERIFY(frames() <= framesAfterStop + 1);

    // Mirroring again: the time runs from zero, so the first session's early times show again.
    m_program.click(kMirrorButton);
    QVERIFY(waitUntil([&] { return mirroringPageShown(); }, kWaitMs));
    QVERIFY(waitUntil([&] { return grabWindowPart(kMirroringTime) == m_firstTimes.last(); }, 6000 + kWaitMs));
    m_program.screenshot(QStringLiteral("mirroring-07-again"));
}

// The box says on its state channel that it ends the mirroring, then drops the connection:
// no new session, the idle page.
void TestE2eMirroring::stopWordFromTheBoxMeansNoReconnection()
{
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<bool>([](ReceiverBox &box) { return box.stateChannel()->hasClient(); }); },
        kWaitMs));
    m_boxNetns.run([](ReceiverBox &box) { box.stateChannel()->send("STOP_MIRROR"); });
    QVERIFY(m_program.waitForLog(QStringLiteral("STOP_MIRROR")));
    const int before = setups();
    const int reconnectsBefore = m_program.logCount(QStringLiteral("isReconnect is true"));
    m_boxNetns.run([](ReceiverBox &box) { box.controlSession()->dropClient(); });
    QVERIFY(m_program.waitForLog(QStringLiteral(" is disconnected by user cutoff")));
    QVERIFY(waitUntil([&] { return grabWindowPart(kSourceLine) == m_idleSourceLine; }, kWaitMs));
    QTest::qWait(2500);
    QCOMPARE(setups(), before);
    QCOMPARE(m_program.logCount(QStringLiteral("isReconnect is true")), reconnectsBefore);
    m_program.screenshot(QStringLiteral("mirroring-08-ended-by-the-box"));
}

QTEST_MAIN(TestE2eMirroring)
#include "test_e2e_mirroring.moc"
