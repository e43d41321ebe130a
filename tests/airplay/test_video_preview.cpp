/*
 * Runs the receiver end to end: a simulated mirroring source sends encoded pictures over its
 * connections, and the tests look at what the VideoPreview widgets draw and which
 * VideoLoadingStatus values they emit. The box, the encoder and the preview server are shared by
 * all tests, while views are created for each one. A counting renderer is registered next to the
 * views, and cleanup() waits until it has seen every frame expected so far. Without that wait,
 * late frames would leak into the following test.
 */
#include "BoxH264Encoder.h"
#include "BoxMirrorSource.h"
#include "LogCapture.h"
#include "MirrorPictures.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "VideoOutputWidget.h"
#include "VideoPreview.h"
#include "VideoPreviewImpl.h"
#include "VideoPreviewServer.h"
#include "VideoRenderer.h"
#include "decoderThread.h"

#include <QApplication>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Counts every frame the server fans out, so a test can wait until the frames it sent have
// all been decoded and none is left to reach the views of the next test.
class FrameCounter : public VideoRenderer {
public:
    bool isSupported(int) const override { return true; }
    // Invalid frames are passed over, since cleanup() compares the count with real pictures only.
    void receive(const VideoFrame &frame) override
    {
        if (frame.isValid())
            ++frames;
    }
    QSize rendererSize() const override { return QSize(kWidth, kHeight); }

    // Atomic, so the test can poll it while receive() counts on another thread.
    std::atomic<int> frames { 0 };
};

// Reduces the recorded signals to their first argument, in order. In these tests 1 means waiting
// for a picture, 2 that the wait is over, 3 switched off, 4 that the source ended and 0 a
// time-out.
QList<int> statuses(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &arguments : spy)
        out << arguments.at(0).toInt();
    return out;
}
} // namespace

class TestVideoPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void showsMirroredPictures();
    void boxEndingReachesEveryView();
    void switchingWhileWaiting();
    void loadingTimesOut();
    void loadingTimesOutAfterTenSeconds();
    void destroyedViewUnregisters();

private:
    void sendPictures(const QImage &picture, int count, bool withConfig);
    std::unique_ptr<VideoPreview> newView();

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<BoxH264Encoder> m_encoder;
    FrameCounter m_counter;
    // Refers to m_counter, so it is declared after it and is destroyed first.
    std::unique_ptr<VideoPreviewImpl> m_counterView;
    // Frames expected to come out of the decoder, not pictures sent. Like the counter it is
    // compared with, it runs on through all tests and is never reset.
    int m_framesSent = 0;
};

std::unique_ptr<VideoPreview> TestVideoPreview::newView()
{
    auto view = std::make_unique<VideoPreview>(nullptr);
    view->resize(kWidth, kHeight);
    view->show();
    return view;
}

// Joins everything into one stream and sends it in parts of 1024 bytes, so packets are cut at
// arbitrary places. With a configuration, send at least as many pictures as get dropped: drops
// left over would fall on the next call, which counts its pictures in full.
void TestVideoPreview::sendPictures(const QImage &picture, int count, bool withConfig)
{
    QByteArray stream;
    if (withConfig)
        stream += BoxMirrorSource::framePacket(256, m_encoder->codecConfig());
    // After a configuration the first picture is requested as a key frame, because a fresh decoder
    // has nothing earlier to build on. The index goes into the upper half of the timestamp, so
    // picture 2 gets 0x200000000.
    for (int i = 0; i < count; ++i)
        stream += BoxMirrorSource::framePacket(257, m_encoder->encode(picture, withConfig && i == 0), quint64(i) << 32);
    m_box->mirrorSource().sendData(stream, 1024);
    // With five dropped, 8 pictures after a configuration add 3, while 3 pictures without one add
    // all 3.
    m_framesSent += withConfig ? qMax(0, count - decoderThread::kFramesDroppedAfterConfig) : count;
}

void TestVideoPreview::initTestCase()
{
    // Created first and released last, so the log covers everything from the start of the box to
    // the shutdown of the server.
    m_log = std::make_unique<LogCapture>();
    m_box = std::make_unique<ReceiverBox>();
    m_encoder = std::make_unique<BoxH264Encoder>(kWidth, kHeight);
    QVERIFY(m_encoder->isOpen());
    m_counterView = std::make_unique<VideoPreviewImpl>(&m_counter);
    VideoPreviewServer::instance()->addPreview(m_counterView.get());
}

void TestVideoPreview::cleanup()
{
    // Frames still on their way would reach the next test's views and show up there as a
    // first frame (status 2) that this test never sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_counter.frames.load(), m_framesSent, 10000);
}

void TestVideoPreview::cleanupTestCase()
{
    // The counter's view belongs to this object and not to the server, so it is taken off the list
    // before the server is shut down.
    VideoPreviewServer::instance()->removePreview(m_counterView.get());
    m_box.reset();
    VideoPreviewServer::shutdown();
    m_log.reset();
}

void TestVideoPreview::showsMirroredPictures()
{
    auto first = newView();
    auto second = newView();
    // Two views exist by now, yet each message may appear only once: the views share one receiver.
    QCOMPARE(m_log->count(QStringLiteral("AirTune init success.")), 1);
    QCOMPARE(m_log->count(QStringLiteral("AirTune start success.")), 1);
    // The two views and the frame counter.
    QCOMPARE(VideoPreviewServer::instance()->previewCount(), 3);

    QSignalSpy spy(first.get(), &VideoPreview::VideoLoadingStatus);
    first->setActive(true);
    // Status 1 is emitted within setActive() itself, so no waiting is needed here.
    QCOMPARE(statuses(spy), QList<int> { 1 });

    BoxMirrorSource &box = m_box->mirrorSource();
    // The order matters: the control connection carries SETUP, and the data connection is opened
    // after its reply.
    QVERIFY(box.connectControl());
    QVERIFY(box.request("SETUP", "rtsp://127.0.0.1/1", 1, {}, BoxMirrorSource::streamsBody(110))
                .contains("Session: DEADBEEF"));
    QVERIFY(box.connectData());
    const QImage picture = mirror_pictures::quadrants(kWidth, kHeight, Qt::red, Qt::green, Qt::blue, Qt::white);
    sendPictures(picture, 8, true);
    // Three frames are shown, but only the first one changes the status.
    QTRY_COMPARE(statuses(spy), (QList<int> { 1, 2 }));
    QVERIFY(m_log->waitFor(QStringLiteral("Recv Video sps pps data: ")));
    QVERIFY(m_log->waitFor(QStringLiteral("drop frame 0")));
    QTRY_VERIFY(mirror_pictures::showsQuadrants(first->grab().toImage(), Qt::red, Qt::green, Qt::blue, Qt::white));
    // A view that was never switched on shows frames too, without any status.
    QTRY_VERIFY(mirror_pictures::showsQuadrants(second->grab().toImage(), Qt::red, Qt::green, Qt::blue, Qt::white));

    const QImage next = mirror_pictures::quadrants(kWidth, kHeight, Qt::yellow, Qt::cyan, Qt::magenta, Qt::black);
    // No new configuration, so none of these pictures is dropped and the last frame replaces the
    // earlier picture without another status.
    sendPictures(next, 3, false);
    QTRY_VERIFY(mirror_pictures::showsQuadrants(first->output()->currentImage(), Qt::yellow, Qt::cyan, Qt::magenta,
                                                Qt::black));
    QCOMPARE(first->output()->currentImage().size(), QSize(kWidth, kHeight));
    QCOMPARE(statuses(spy), (QList<int> { 1, 2 }));

    // A resized view draws the same picture at its new size, without waiting for a frame.
    first->resize(kWidth / 2 + 10, kHeight * 2);
    // The new size is 170 by 480, so an image left over from the old 320 by 240 can't pass.
    QTRY_COMPARE(first->output()->currentImage().size(), QSize(kWidth / 2 + 10, kHeight * 2));
    QVERIFY(mirror_pictures::showsQuadrants(first->output()->currentImage(), Qt::yellow, Qt::cyan, Qt::magenta,
                                            Qt::black));
    QVERIFY(mirror_pictures::showsQuadrants(first->grab().toImage(), Qt::yellow, Qt::cyan, Qt::magenta, Qt::black));

    // Switching off drops the picture.
    first->setActive(false);
    QCOMPARE(statuses(spy), (QList<int> { 1, 2, 3 }));
    QVERIFY(first->output()->currentImage().isNull());
}

void TestVideoPreview::boxEndingReachesEveryView()
{
    auto active = newView();
    auto inactive = newView();
    // Done before the spies exist, so the resulting status 3 is not in the lists below.
    inactive->setActive(false);
    QSignalSpy activeSpy(active.get(), &VideoPreview::VideoLoadingStatus);
    QSignalSpy inactiveSpy(inactive.get(), &VideoPreview::VideoLoadingStatus);

    BoxMirrorSource &box = m_box->mirrorSource();
    QVERIFY(box.connectControl());
    QVERIFY(box.request("TEARDOWN", "rtsp://127.0.0.1/1", 2, {}, BoxMirrorSource::streamsBody(110))
                .contains("Connection: close"));
    // The reply to the first TEARDOWN announced that the connection closes, so the second one
    // needs a new connection.
    QVERIFY(box.connectControl());
    QVERIFY(box.request("TEARDOWN", "rtsp://127.0.0.1/1", 3, {}, BoxMirrorSource::streamsBody(119))
                .contains("Connection: close"));
    // Each list is compared whole: one 4 per view for the two requests together, whether the view
    // was switched off or never switched on.
    QTRY_COMPARE(statuses(activeSpy), QList<int> { 4 });
    QTRY_COMPARE(statuses(inactiveSpy), QList<int> { 4 });
}

void TestVideoPreview::switchingWhileWaiting()
{
    auto view = newView();
    QSignalSpy spy(view.get(), &VideoPreview::VideoLoadingStatus);
    view->setActive(true);
    view->setActive(true);
    view->setActive(false);
    // Switching while a view still waits first ends that wait with 2. The second call therefore
    // adds 2 and 1, and switching off adds 2 and 3. In showsMirroredPictures() the wait was
    // already over, so only 3 was added.
    QCOMPARE(statuses(spy), (QList<int> { 1, 2, 1, 2, 3 }));
}

void TestVideoPreview::loadingTimesOut()
{
    auto view = newView();
    view->setLoadingTimeoutMs(200);
    QSignalSpy spy(view.get(), &VideoPreview::VideoLoadingStatus);
    // The log is shared by all tests, so the check is on the increase and not on the total.
    const int timeouts = m_log->count(QStringLiteral("Video Loading Timeout."));
    view->setActive(true);
    QTRY_COMPARE(statuses(spy), (QList<int> { 1, 0 }));
    QCOMPARE(m_log->count(QStringLiteral("Video Loading Timeout.")), timeouts + 1);
    // Longer than the 200 ms time-out, so a timer that fired repeatedly would add a second 0.
    QTest::qWait(300);
    QCOMPARE(statuses(spy), (QList<int> { 1, 0 }));

    // A frame that comes after the time-out still counts as the first.
    QVERIFY(m_box->mirrorSource().connectData());
    // Seven pictures less the five dropped give two frames, and only the first of them may add a
    // status.
    sendPictures(mirror_pictures::quadrants(kWidth, kHeight, Qt::white, Qt::white, Qt::white, Qt::white), 7, true);
    QTRY_COMPARE(statuses(spy), (QList<int> { 1, 0, 2 }));
}

void TestVideoPreview::loadingTimesOutAfterTenSeconds()
{
    // Leaves the time-out at its default, which is what this test measures.
    auto view = newView();
    QSignalSpy spy(view.get(), &VideoPreview::VideoLoadingStatus);
    QElapsedTimer clock;
    clock.start();
    view->setActive(true);
    QCOMPARE(statuses(spy), QList<int> { 1 });
    // Returns at the next signal, or fails after 12 seconds. Together with the check below, the
    // time-out has to fall between 9.9 and 12 seconds, which leaves 100 ms of slack on the early
    // side.
    QVERIFY(spy.wait(12000));
    QCOMPARE(statuses(spy), (QList<int> { 1, 0 }));
    QVERIFY2(clock.elapsed() >= 9900, qPrintable(QString::number(clock.elapsed())));
}

void TestVideoPreview::destroyedViewUnregisters()
{
    auto survivor = newView();
    const int before = VideoPreviewServer::instance()->previewCount();
    {
        auto view = newView();
        QCOMPARE(VideoPreviewServer::instance()->previewCount(), before + 1);
        QVERIFY(m_box->mirrorSource().connectData());
        // Of the 20 pictures 15 are shown, but the test waits only for the first. The view can
        // thus be destroyed while frames are still arriving.
        sendPictures(mirror_pictures::quadrants(kWidth, kHeight, Qt::red, Qt::red, Qt::red, Qt::red), 20, true);
        QTRY_VERIFY(!view->output()->currentImage().isNull());
    }
    QCOMPARE(VideoPreviewServer::instance()->previewCount(), before);
    // Frames keep flowing to the views that are left.
    sendPictures(mirror_pictures::quadrants(kWidth, kHeight, Qt::blue, Qt::green, Qt::yellow, Qt::white), 3, false);
    QTRY_VERIFY(mirror_pictures::showsQuadrants(survivor->output()->currentImage(), Qt::blue, Qt::green, Qt::yellow,
                                                Qt::white));
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    // The views are widgets and need a QApplication; a QCoreApplication would not be enough here.
    QApplication app(argc, argv);
    TestVideoPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_video_preview.moc"
