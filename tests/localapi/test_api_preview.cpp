/*
 * Drives the receiver preview end to end: commands go in through a real client connection, and the
 * effects are read from the bytes the scripted box receives, from the preview window and from the
 * log. Server, box and client are made once and shared by both tests, which run in the order they
 * are declared. That order matters: the first test needs a process without a preview window and
 * leaves behind the title that the second expects on the new window.
 */
#include "ApiClient.h"
#include "ApiController.h"
#include "ApiServer.h"
#include "BoxCommandChannel.h"
#include "LogCapture.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "MyLineEdit.h"
#include "VideoPreviewServer.h"
#include "desktop_preview_v2.h"

#include <QApplication>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;

namespace {
constexpr quint16 kApiPort = 8121;
const QByteArray kStart = "TVMirrorStart\r\n0\r\n";
const QByteArray kStop = "TVMirrorStop\r\n0\r\n";

desktop_preview_v2 *previewWindow()
{
    // The window is looked up among the application's top-level widgets because the test holds no
    // pointer to it; null means that none has been created.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<desktop_preview_v2 *>(widget))
            return preview;
    }
    return nullptr;
}
} // namespace

// The local control API's preview of a receiver's screen: "startTVMirror", "stopTVMirror",
// "setTVMirrorTitle", "setTVMirrorIcon" and the receiver's rotation, against the scripted box.
class TestApiPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The controller lives in the thread that first asks for it: the GUI thread.
        QVERIFY(ApiController::instance());
        m_server = std::make_unique<ApiServer>(kApiPort);
        QVERIFY(m_server->isListening());
        m_box = std::make_unique<ReceiverBox>(QHostAddress(QStringLiteral("127.0.0.2")));
        // The box has to listen before the first start command, since the tests compare everything
        // it has received.
        m_box->commandChannel().listen();
        m_client = std::make_unique<ApiClient>(kApiPort);
        QVERIFY(m_client->isConnected());
        QVERIFY(m_client->waitUntilServed(kWaitMs));
    }

    void cleanupTestCase()
    {
        m_client.reset();
        m_server.reset();
        // The window goes while the box still exists. Deleting null does nothing, so this also
        // holds when no preview was ever created.
        delete previewWindow();
        m_box.reset();
        VideoPreviewServer::shutdown();
    }

    // Before any start: stopping only logs, a title is kept for the window to come, and
    // addresses that are no address start nothing.
    void beforeThePreviewExists()
    {
        LogCapture log;
        m_client->send("{\"stopTVMirror\":\"N\"}\n");
        QVERIFY(log.waitFor(QStringLiteral("the preview is not ini"), kWaitMs));
        m_client->send("{\"setTVMirrorTitle\":\"N\",\"title\":\"Room 4 screen\"}\n");
        // The command travels over a socket and is handled in this thread's event loop, so the
        // value is polled while events run.
        QTRY_COMPARE_WITH_TIMEOUT(ApiController::lastTVMirrorTitle(), QStringLiteral("Room 4 screen"), kWaitMs);
        m_client->send("{\"setTVMirrorIcon\":\"N\",\"icon\":\":/res/res/vedizezuv/icon_logo.png\"}\n");
        QVERIFY(waitFor(log, QStringLiteral("ApiController::dealSetTVMirrorIcon"), 2));
        // Three ways to be no address: too few parts, line breaks inside the value, and a host
        // name. The doubled backslashes reach the server as JSON escapes and become real line
        // breaks once parsed.
        for (const QByteArray &address : { QByteArray("127.0.0"), QByteArray("127.0.0.2\\r\\nsayByebye"),
                                           QByteArray("box.local") }) {
            // The same message is logged for each address, so the count taken before sending tells
            // this refusal from the earlier ones.
            const int refused = log.count(QStringLiteral("start TVMirror ip is not format !"));
            m_client->send("{\"startTVMirror\":\"N\",\"IP\":\"" + address + "\"}\n");
            QVERIFY(waitFor(log, QStringLiteral("start TVMirror ip is not format !"), refused + 1));
        }
        // With no "IP" key there is no log line to wait for; the pause gives a wrongly started
        // preview time to show itself.
        m_client->send("{\"startTVMirror\":\"N\"}\n");
        QTest::qWait(300);
        QVERIFY(!previewWindow());
        QCOMPARE(m_box->commandChannel().allReceived(), QByteArray());
        // Preview commands are not answered, whether they are refused or carried out; the second
        // test ends with the same check.
        QCOMPARE(m_client->received(), QList<QByteArray>());
    }

    void startTitleIconRotationStop()
    {
        LogCapture log;
        m_client->send("{\"startTVMirror\":\"N\",\"IP\":\"127.0.0.2\"}\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_box->commandChannel().allReceived(), kStart, kWaitMs);
        desktop_preview_v2 *window = previewWindow();
        // A failed check leaves the test here, before the null pointer is used.
        QVERIFY(window);
        QVERIFY(window->isPreviewStarted());
        // This is the title set by the first test, before the window existed.
        QCOMPARE(window->windowTitle(), QStringLiteral("Room 4 screen"));
        QCOMPARE(log.count(QStringLiteral(" new preview v2")), 1);
        // No address of this PC is given: typing reaches the receiver.
        QVERIFY(window->inputEdit()->isVisible());

        m_client->send("{\"setTVMirrorTitle\":\"N\",\"title\":\"Hall\"}\n");
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Hall"), kWaitMs);
        m_client->send("{\"setTVMirrorIcon\":\"N\",\"icon\":\":/res/res/vedizezuv/icon_logo.png\"}\n");
        QTRY_VERIFY_WITH_TIMEOUT(!window->windowIcon().isNull(), kWaitMs);

        // A turned receiver reaches the running preview once per change.
        ApiController::instance()->dealCMD(short(11), short(90));
        // The same 90 a second time is no change, so the count stays at 1. These calls bypass the
        // socket, which is why the log can be read without waiting.
        ApiController::instance()->dealCMD(short(11), short(90));
        QCOMPARE(log.count(QStringLiteral("desktop_preview_v2::resetServerRotation")), 1);

        // Starting again stops the running preview first; the window is the same.
        m_client->send("{\"startTVMirror\":\"N\",\"IP\":\"127.0.0.2\"}\n");
        // The box's record is never cleared, so the expected text grows with each step: start,
        // then stop and start for the restart.
        QTRY_COMPARE_WITH_TIMEOUT(m_box->commandChannel().allReceived(), kStart + kStop + kStart, kWaitMs);
        QCOMPARE(previewWindow(), window);
        m_client->send("{\"stopTVMirror\":\"N\"}\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_box->commandChannel().allReceived(), kStart + kStop + kStart + kStop, kWaitMs);
        QVERIFY(!window->isPreviewStarted());
        QVERIFY(log.waitFor(QStringLiteral("ApiController::stopTVMirror"), kWaitMs));

        // A rotation while stopped is only stored.
        ApiController::instance()->dealCMD(short(11), short(0));
        // Still the one line from the turn to 90; the value 0 did not reach the stopped preview.
        QCOMPARE(log.count(QStringLiteral("desktop_preview_v2::resetServerRotation")), 1);
        QCOMPARE(m_client->received(), QList<QByteArray>());
    }

private:
    static bool waitFor(const LogCapture &log, const QString &text, int count)
    {
        // Waits for a number of matching lines, for messages that are logged more than once. The
        // condition is "at least", so further matches do not make it fail.
        return corvane::test::waitUntil([&] { return log.count(text) >= count; }, kWaitMs);
    }

    std::unique_ptr<ApiServer> m_server;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<ApiClient> m_client;
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    // The preview is a widget, so this test needs a QApplication; a QCoreApplication could not
    // create its window.
    QApplication app(argc, argv);
    TestApiPreview test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_api_preview.moc"
