/*
 * Sends an encoded four-colour picture from a scripted box to the mirror receiver and checks that
 * two kinds of window show it. A test starts its window, then mirrorOnRequest waits for the start
 * command on the command channel and answers with the stream, and shows is polled until the
 * decoded colours match. The box, the encoder and the stream connection are shared by both tests,
 * so the stream is set up only by the first one that needs it.
 */
#include "BoxH264Encoder.h"
#include "BoxMirrorSource.h"
#include "MirrorPictures.h"
#include "PreviewFixture.h"
#include "VideoOutputWidget.h"
#include "VideoPreview.h"
#include "VideoPreviewServer.h"
#include "desktop_preview_v2.h"
#include "desktop_radioview_v2_fullscreen.h"

#include <QLabel>
#include <QtTest>

using namespace preview_fixture;

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 240;
const QByteArray kStart = "TVMirrorStart\r\n0\r\n";
const QByteArray kStop = "TVMirrorStop\r\n0\r\n";
} // namespace

// End to end: asked with "TVMirrorStart", the box mirrors a known picture to the PC's mirror
// receiver, and the preview window and the full-screen viewer show it decoded.
class TestPreviewMirroring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewWindowShowsTheMirroredScreen();
    void fullScreenViewerShowsTheMirroredScreen();

private:
    // The box's answer to a mirror request: the stream set up once, then the picture.
    void mirrorOnRequest(int requestsBefore, const QImage &picture);
    // Compares the decoded image with the centres of the four quarters of picture.
    bool shows(VideoPreview *view, const QImage &picture) const;

    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<BoxH264Encoder> m_encoder;
    // Stays true across tests, because the box and its connections do too.
    bool m_streamSetUp = false;
};

void TestPreviewMirroring::initTestCase()
{
    m_box = makeBox();
    m_encoder = std::make_unique<BoxH264Encoder>(kWidth, kHeight);
    // A failure in initTestCase makes Qt Test skip the test functions, so none runs with an
    // encoder that did not open.
    QVERIFY(m_encoder->isOpen());
}

void TestPreviewMirroring::cleanupTestCase()
{
    m_box.reset();
    VideoPreviewServer::shutdown();
}

void TestPreviewMirroring::mirrorOnRequest(int requestsBefore, const QImage &picture)
{
    // requestsBefore must be counted before the window starts; counted later, it could already
    // include the awaited request. A failed check here leaves only this helper, and the calling
    // test goes on.
    QTRY_COMPARE_WITH_TIMEOUT(m_box->commandChannel().allReceived().count(kStart), requestsBefore + 1,
                              corvane::test::kWaitMs);
    BoxMirrorSource &source = m_box->mirrorSource();
    if (!m_streamSetUp) {
        QVERIFY(source.connectControl());
        QVERIFY(source.request("SETUP", "rtsp://127.0.0.1/1", 1, {}, BoxMirrorSource::streamsBody(110))
                    .contains("Session: DEADBEEF"));
        QVERIFY(source.connectData());
        m_streamSetUp = true;
    }
    // The codec configuration goes first, as an H.264 decoder needs it before it can decode
    // pictures.
    QByteArray stream = BoxMirrorSource::framePacket(256, m_encoder->codecConfig());
    // The same picture is encoded eight times, and only the first call passes true. The index is
    // widened to 64 bits before the shift, since shifting an int by 32 is undefined; i = 1 gives
    // 4294967296.
    for (int i = 0; i < 8; ++i)
        stream += BoxMirrorSource::framePacket(257, m_encoder->encode(picture, i == 0), quint64(i) << 32);
    source.sendData(stream, 1024);
}

bool TestPreviewMirroring::shows(VideoPreview *view, const QImage &picture) const
{
    const QImage shown = view->output()->currentImage();
    const int w = picture.width();
    const int h = picture.height();
    // For 320 x 240 the samples are (80, 60), (240, 60), (80, 180) and (240, 180).
    return mirror_pictures::showsQuadrants(shown, picture.pixelColor(w / 4, h / 4), picture.pixelColor(3 * w / 4, h / 4),
                                           picture.pixelColor(w / 4, 3 * h / 4),
                                           picture.pixelColor(3 * w / 4, 3 * h / 4));
}

void TestPreviewMirroring::previewWindowShowsTheMirroredScreen()
{
    desktop_preview_v2 window;
    window.startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.loadingCover()->isVisible());
    const QImage picture = mirror_pictures::quadrants(kWidth, kHeight, Qt::red, Qt::green, Qt::blue, Qt::white);
    // 0 holds because this is the first test to use the box.
    mirrorOnRequest(0, picture);
    QTRY_VERIFY_WITH_TIMEOUT(shows(window.videoView(), picture), corvane::test::kWaitMs);
    QTRY_VERIFY(window.loadingCover()->isHidden());
    // The check before looked at the decoded image; this one looks at what the widget really
    // paints.
    QVERIFY(mirror_pictures::showsQuadrants(window.videoView()->grab().toImage(), Qt::red, Qt::green, Qt::blue,
                                            Qt::white));
    window.stopPreview();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->commandChannel().allReceived().endsWith(kStop), corvane::test::kWaitMs);
    QVERIFY(window.videoView()->output()->currentImage().isNull());
}

void TestPreviewMirroring::fullScreenViewerShowsTheMirroredScreen()
{
    desktop_radioview_v2_fullscreen viewer;
    viewer.resize(640, 360);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The box still holds the commands of the test before, so the count starts from there.
    const int requests = m_box->commandChannel().allReceived().count(kStart);
    viewer.startRadioview(m_box->address().toString(), QString());
    const QImage picture = mirror_pictures::quadrants(kWidth, kHeight, Qt::yellow, Qt::cyan, Qt::magenta, Qt::black);
    mirrorOnRequest(requests, picture);
    QTRY_VERIFY_WITH_TIMEOUT(shows(viewer.videoView(), picture), corvane::test::kWaitMs);
    QTRY_VERIFY(viewer.loadingCover()->isHidden());
    viewer.stopRadioview();
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestPreviewMirroring test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview_mirroring.moc"
