// Mirroring from the main window to the scripted box: start, first frame, pause (with its
// 300 ms rule), resume, stop, the mirroring time, and the reconnection after a lost stream
// unless the box said on its state channel that it ended the mirroring itself.
#include "AcceptingBox.h"
#include "BoxControlSession.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxMirrorData.h"
#include "BoxStateChannel.h"
#include "CorvaneMainWindow.h"
#include "LogCapture.h"
#include "MainWindowNetwork.h"
#include "MainWindowTestAccess.h"
#include "MirrorPacketHeader.h"
#include "ReceiverBox.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kBoxIp = QStringLiteral("127.0.0.2");

} // namespace

class TestMainWindowMirroring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mirrorPauseResumeStop();
    void pauseUndoneWithin300MsPausesNothing();
    void lostStreamReconnectsSpacedOut();
    void stopWordMeansNoReconnection_data();
    void stopWordMeansNoReconnection();
    void failuresWithoutReconnection_data();
    void failuresWithoutReconnection();

private:
    void connectAndMirror();
    int frames() const { return m_box->mirrorData()->countOfType(MirrorPacketHeader::kFrame); }
    int setups() const;
    QList<qint64> sessionStarts() const;
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }

    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
    QList<qint64> m_setupTimes;
    QElapsedTimer m_clock;
};

void TestMainWindowMirroring::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(giveNamespaceANetwork(&error), qPrintable(error));
}

void TestMainWindowMirroring::init()
{
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    scriptAcceptingBox(*m_box);
    m_box->mirrorData();
    m_box->stateChannel();
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->keepAlive().listen());
    m_setupTimes.clear();
    m_clock.start();
    connect(m_box->controlSession(), &BoxControlSession::requestReceived, this, [this](const QByteArray &method) {
        if (method == "SETUP")
            m_setupTimes << m_clock.elapsed();
    });
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    m_window->show();
}

void TestMainWindowMirroring::cleanup()
{
    m_access.reset();
    m_window.reset();
    m_box.reset();
}

// Each session sets up video and sound within moments; a SETUP long after the one before
// belongs to a new session.
int TestMainWindowMirroring::setups() const
{
    return sessionStarts().size();
}

QList<qint64> TestMainWindowMirroring::sessionStarts() const
{
    QList<qint64> starts;
    for (int i = 0; i < m_setupTimes.size(); ++i) {
        if (i == 0 || m_setupTimes.at(i) - m_setupTimes.at(i - 1) > 400)
            starts << m_setupTimes.at(i);
    }
    return starts;
}

// Connected to a newer box that allows mirroring; Mirror pressed; the first frame is out.
void TestMainWindowMirroring::connectAndMirror()
{
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("Box"), false, false,
                                true, false, true, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
    m_access->setModes(1, -1, -1);
    QTest::mouseClick(ui()->btn_mirror, Qt::LeftButton);
    QVERIFY(m_box->mirrorData()->waitForPackets(MirrorPacketHeader::kFrame, 2, kWaitMs));
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_MIRROR_SUCCESS; }, kWaitMs));
}

void TestMainWindowMirroring::mirrorPauseResumeStop()
{
    connectAndMirror();
    QVERIFY(setups() >= 1);
    QCOMPARE(ui()->stackedWidget_connected_body->currentWidget(), ui()->page_device_connected_mirroring);
    QVERIFY(ui()->label_device_mirroring_icon->styleSheet().contains("icon_mirror_playing.png"));
    QVERIFY(m_window->isMinimized());
    QVERIFY(m_access->isMirroring());
    // The keep-alive tells the box that mirroring runs.
    QVERIFY(waitUntil([&] { return m_box->keepAlive().requests().last().contains("Status: 1\r\n"); }, kWaitMs));
    QVERIFY(waitUntil([&] { return ui()->label_mirroring_time->text() == QStringLiteral("00:00:02"); }, kWaitMs));

    // Pause: frames stop once the 300 ms have passed; the time stands still.
    QTest::mouseClick(ui()->btn_mirror_share, Qt::LeftButton);
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_PAUSE));
    QVERIFY(ui()->label_device_mirroring_icon->styleSheet().contains("icon_mirror_connected.png"));
    QTest::qWait(800);
    const int pausedFrames = frames();
    const QString pausedTime = ui()->label_mirroring_time->text();
    QTest::qWait(1500);
    QVERIFY2(frames() <= pausedFrames + 1, qPrintable(QStringLiteral("%1 -> %2").arg(pausedFrames).arg(frames())));
    QCOMPARE(ui()->label_mirroring_time->text(), pausedTime);

    // Resume: frames flow again, the time goes on.
    QTest::mouseClick(ui()->btn_mirror_share, Qt::LeftButton);
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_RESUME));
    QVERIFY(ui()->btn_mirror_share->isChecked());
    QVERIFY(m_box->mirrorData()->waitForPackets(MirrorPacketHeader::kFrame, frames() + 3, kWaitMs));
    QVERIFY(waitUntil([&] { return ui()->label_mirroring_time->text() != pausedTime; }, kWaitMs));

    // Stop: the idle page, the window shown again, the session gone, its state channel too.
    QVERIFY(m_box->stateChannel()->waitForClient(kWaitMs));
    QTest::mouseClick(ui()->btn_mirror_stop, Qt::LeftButton);
    QCOMPARE(ui()->stackedWidget_connected_body->currentWidget(), ui()->page_device_connected_connected);
    QVERIFY(!m_access->isMirroring());
    QVERIFY(!m_window->isMinimized());
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_access->mirrorTimeTimer()->isActive());
    QVERIFY(waitUntil([&] { return !m_box->stateChannel()->hasClient(); }, kWaitMs));

    // A new start counts from zero again.
    QTest::mouseClick(ui()->btn_mirror, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_MIRROR_SUCCESS; }, kWaitMs));
    QVERIFY(waitUntil([&] { return ui()->label_mirroring_time->text() == QStringLiteral("00:00:01"); }, kWaitMs));
}

void TestMainWindowMirroring::pauseUndoneWithin300MsPausesNothing()
{
    connectAndMirror();
    LogCapture log;
    QTest::mouseClick(ui()->btn_mirror_share, Qt::LeftButton);
    QTest::mouseClick(ui()->btn_mirror_share, Qt::LeftButton); // not paused yet: pause again
    m_window->slotNotifyStatus(STATUS_MIRROR_RESUME);
    QVERIFY(log.waitFor(QStringLiteral("mirror pause but current is not STATUS_MIRROR_PAUSE"), kWaitMs));
    QCOMPARE(log.count(QStringLiteral("mirror pause!")), 0);
    const int before = frames();
    QVERIFY(m_box->mirrorData()->waitForPackets(MirrorPacketHeader::kFrame, before + 3, kWaitMs));
}

void TestMainWindowMirroring::lostStreamReconnectsSpacedOut()
{
    connectAndMirror();
    LogCapture log;
    const int first = setups();

    QElapsedTimer dropped;
    dropped.start();
    m_box->controlSession()->dropClient();
    QVERIFY(waitUntil([&] { return setups() > first; }, kWaitMs));
    const qint64 afterDropMs = dropped.elapsed();
    QVERIFY2(afterDropMs >= 900, qPrintable(QString::number(afterDropMs)));
    QCOMPARE(log.count(QStringLiteral("isReconnect is true,reset connect count")), 1);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_MIRROR_SUCCESS; }, kWaitMs));

    m_box->controlSession()->dropClient();
    QVERIFY(waitUntil([&] { return setups() > first + 1; }, kWaitMs));
    const qint64 spacingMs = sessionStarts().at(first + 1) - sessionStarts().at(first);
    QVERIFY2(spacingMs >= 1000, qPrintable(QString::number(spacingMs)));
    QCOMPARE(log.count(QStringLiteral("isReconnect is true,reset connect count")), 2);
    QVERIFY(waitUntil([&] { return m_access->isMirroring(); }, kWaitMs));
}

void TestMainWindowMirroring::stopWordMeansNoReconnection_data()
{
    QTest::addColumn<bool>("saidBeforeTheLoss");
    QTest::newRow("said before the stream was lost") << true;
    QTest::newRow("said while the reconnection is decided") << false;
}

// The box's word on its state channel that it ended the mirroring: no reconnection, also
// when the word comes in the second after the stream was lost (the run has stopped by
// then, its state channel not yet). Once decided, the state channel is closed.
void TestMainWindowMirroring::stopWordMeansNoReconnection()
{
    QFETCH(bool, saidBeforeTheLoss);
    connectAndMirror();
    LogCapture log;
    QVERIFY(m_box->stateChannel()->waitForClient(kWaitMs));
    if (saidBeforeTheLoss) {
        m_box->stateChannel()->send("STOP_MIRROR");
        QVERIFY(log.waitFor(QStringLiteral("STOP_MIRROR"), kWaitMs));
    }
    // The decision runs the event loop for up to a second: this timer speaks in it.
    QTimer speaker;
    connect(&speaker, &QTimer::timeout, this, [&] {
        if (log.count(QStringLiteral("STATUS_ERROR_STREAM_H264")) == 0)
            return;
        m_box->stateChannel()->send("STOP_MIRROR");
        speaker.stop();
    });
    if (!saidBeforeTheLoss)
        speaker.start(10);
    const int before = setups();
    m_box->controlSession()->dropClient();
    QVERIFY(log.waitFor(QStringLiteral(" is disconnected by user cutoff"), kWaitMs));
    QCOMPARE(log.count(QStringLiteral("Receive command")), 1);
    QTest::qWait(2500);
    QCOMPARE(setups(), before);
    QCOMPARE(log.count(QStringLiteral("isReconnect is true")), 0);
    QVERIFY(!m_access->isMirroring());
    QCOMPARE(ui()->stackedWidget_connected_body->currentWidget(), ui()->page_device_connected_connected);
    QVERIFY(!m_box->stateChannel()->hasClient());
}

void TestMainWindowMirroring::failuresWithoutReconnection_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<bool>("onViewPage");
    QTest::newRow("256 no control connection") << 256 << false;
    QTest::newRow("260 no video connection") << 260 << false;
    QTest::newRow("259 while the view page shows") << 259 << true;
}

void TestMainWindowMirroring::failuresWithoutReconnection()
{
    QFETCH(int, report);
    QFETCH(bool, onViewPage);
    connectAndMirror();
    LogCapture log;
    if (onViewPage)
        ui()->stackedWidget_body->setCurrentWidget(ui()->page_view);
    const int before = setups();
    m_window->slotNotifyMirroringStatus(report);
    QVERIFY(!m_access->isMirroring());
    QTest::qWait(2000);
    QCOMPARE(setups(), before);
    QCOMPARE(log.count(QStringLiteral("isReconnect")), 0);
}

QTEST_MAIN(TestMainWindowMirroring)
#include "test_mainwindow_mirroring.moc"
