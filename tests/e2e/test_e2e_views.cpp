// Looking at the receiver's screen as a presenter does: the real program under Xvfb, driven
// with XTest, against the scripted box in a second network namespace. Mirror control opens
// the preview window on the box's mirrored screen; the view tab shows the box's screen in
// the main window, and its full-screen button the box's mirrored video over the whole
// screen. Each step leaves a screenshot in the gallery folder.
#include "BoxCommandChannel.h"
#include "BoxH264Encoder.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxMirrorSource.h"
#include "BoxNamespace.h"
#include "BoxPicturePull.h"
#include "MainWindowPoints.h"
#include "MirrorPictures.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "ScreenshotPictures.h"
#include "TestEnv.h"

#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// The close button of the preview window, centred on the screen over the main window.
const QPoint kPreviewCloseButton(969, 120);

// A newer receiver that mirrors its screen to the PC as video.
const QByteArray kVideoBox = R"({"name":"Meeting Room","feature":"300000","id":"00AABBCCDDEE"})";
const QByteArray kStart = "TVMirrorStart\r\n0\r\n";
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 240;

// How many pixels of the picture are close to the colour.
int pixelsNear(const QImage &picture, const QColor &color)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            count += mirror_pictures::near(QColor(image.pixel(x, y)), color) ? 4 : 0;
    return count;
}

// Every colour covers a large part of the picture.
bool showsColors(const QImage &picture, const QList<QColor> &colors, int pixels)
{
    for (const QColor &color : colors)
        if (pixelsNear(picture, color) < pixels)
            return false;
    return true;
}

} // namespace

class TestE2eViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mirrorControlOpensThePreview();
    void viewTabShowsTheBoxScreen();
    void fullScreenViewPlaysTheMirroredVideo();

private:
    int mirrorRequests();
    // The box answers a mirror request with frames of the picture (the stream set up once).
    bool mirrorToPc(const QImage &picture);

    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
    std::unique_ptr<BoxH264Encoder> m_encoder;
    // The box's side of mirroring to the PC's address; made and used on the box's thread.
    std::unique_ptr<BoxMirrorSource> m_mirrorSource;
};

void TestE2eViews::initTestCase()
{
    corvane::test::initTestApplication();
    m_encoder = std::make_unique<BoxH264Encoder>(kVideoWidth, kVideoHeight);
    QVERIFY(m_encoder->isOpen());
    QString error;
    QVERIFY2(m_boxNetns.setUp(&error), qPrintable(error));
    const QByteArray screen =
        screenshot_pictures::encoded(
        mirror_pictures::quadrants(640, 360, Qt::yellow, Qt::cyan, Qt::magenta, QColor(255, 128, 0)), "PNG");
    bool listening = false;
    m_boxNetns.run([&](ReceiverBox &box) {
        listening = listenForConnection(box, kVideoBox) && box.picturePull()->isBound();
        box.picturePull()->setAnswer(BoxPicturePull::fragments(screen, 3));
    });
    QVERIFY(listening);
    QVERIFY2(m_program.startOnBoxNetwork(&error), qPrintable(error));

    QVERIFY(m_program.connectByTyping(BoxNamespace::boxAddress().toString()));
    // The box lets the presenter control its screen and view it.
    m_boxNetns.run([](ReceiverBox &box) {
        box.messenger().sendLine(R"({"castMode":1})");
        box.messenger().sendLine(R"({"mirrorMode":1})");
        box.messenger().sendLine(R"({"radioMode":1})");
    });
    QVERIFY(m_program.waitForLog(QStringLiteral("dealCMD3 code: 15")));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("views-00-connected"));
}

void TestE2eViews::cleanupTestCase()
{
    m_boxNetns.run([&](ReceiverBox &) { m_mirrorSource.reset(); });
    m_program.stop();
}

int TestE2eViews::mirrorRequests()
{
    return m_boxNetns.get<int>([](ReceiverBox &box) { return box.commandChannel().allReceived().count(kStart); });
}

bool TestE2eViews::mirrorToPc(const QImage &picture)
{
    bool sent = false;
    m_boxNetns.run([&](ReceiverBox &) {
        if (!m_mirrorSource) {
            auto source = std::make_unique<BoxMirrorSource>(BoxNamespace::boxAddress(), BoxNamespace::pcAddress());
            if (!source->connectControl()
                || !source->request("SETUP", "rtsp://10.77.0.1/1", 1, {}, BoxMirrorSource::streamsBody(110))
                        .contains("Session: DEADBEEF")
                || !source->connectData())
                return;
            m_mirrorSource = std::move(source);
        }
        QByteArray stream = BoxMirrorSource::framePacket(256, m_encoder->codecConfig());
        for (int i = 0; i < 8; ++i)
            stream += BoxMirrorSource::framePacket(257, m_encoder->encode(picture, i == 0), quint64(i) << 32);
        m_mirrorSource->sendData(stream, 1024);
        sent = true;
    });
    return sent;
}

void TestE2eViews::mirrorControlOpensThePreview()
{
    m_program.click(kMirrorControlButton);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 11")));
    QVERIFY(waitUntil([&] { return mirrorRequests() == 1; }, kWaitMs));
    const QList<QColor> colors { Qt::red, Qt::green, Qt::blue, QColor(128, 0, 255) };
    QVERIFY(mirrorToPc(mirror_pictures::quadrants(kVideoWidth, kVideoHeight, colors.at(0), colors.at(1),
                                                  colors.at(2), colors.at(3))));
    // A quarter of the preview's picture area each.
    const bool shown = waitUntil([&] { return showsColors(m_program.grabScreen(), colors, 60000); }, kWaitMs);
    m_program.screenshotScreen(QStringLiteral("views-01-preview"));
    QVERIFY(shown);
}

void TestE2eViews::viewTabShowsTheBoxScreen()
{
    // The preview covers the tabs: closed first.
    m_program.click(kPreviewCloseButton);
    QVERIFY(waitUntil([&] { return !showsColors(m_program.grabScreen(), { Qt::red, Qt::green }, 1000); }, kWaitMs));
    m_program.click(kViewTab);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 43")));
    // The full-screen view asked for the box's screen.
    QVERIFY(waitUntil([&] { return mirrorRequests() == 2; }, kWaitMs));
    const QList<QColor> colors { Qt::yellow, Qt::cyan, Qt::magenta, QColor(255, 128, 0) };
    const QPoint origin = m_program.windowOrigin();
    const auto window = [&] {
        return m_program.grabScreen().copy(
            QRect(origin, QSize(ProgramUnderTest::kWindowWidth, ProgramUnderTest::kWindowHeight)));
    };
    QVERIFY(waitUntil([&] { return showsColors(window(), colors, 10000); }, kWaitMs));
    m_program.screenshot(QStringLiteral("views-02-view-tab"));
}

void TestE2eViews::fullScreenViewPlaysTheMirroredVideo()
{
    const QList<QColor> colors { Qt::green, Qt::red, Qt::white, Qt::blue };
    QVERIFY(mirrorToPc(mirror_pictures::quadrants(kVideoWidth, kVideoHeight, colors.at(0), colors.at(1),
                                                  colors.at(2), colors.at(3))));
    m_program.click(kFullScreenButton);
    // Without a window manager the window keeps its own size; wherever it lies, the
    // video's colours (white aside, which the main window has too) cover a large part.
    const bool shown = waitUntil(
        [&] { return showsColors(m_program.grabScreen(), { colors.at(0), colors.at(1), colors.at(3) }, 10000); },
        kWaitMs);
    m_program.screenshotScreen(QStringLiteral("views-03-full-screen"));
    QVERIFY(shown);
}

QTEST_MAIN(TestE2eViews)
#include "test_e2e_views.moc"
