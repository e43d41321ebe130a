// Sharing a file, losing the network and switching the language in the whole program under
// Xvfb, driven with XTest, against the scripted box in its own network namespace: the file
// is chosen in the program's own file dialog and fetched by the box, the PC's address taken
// off its link ends the session, and a language chosen in the settings applies at once. Each
// step leaves a screenshot in the gallery folder.
#include "BoxCommandChannel.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxNamespace.h"
#include "BoxSharedFile.h"
#include "MainWindowPoints.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "XWindowState.h"

#include <QElapsedTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <X11/keysym.h>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Points of the window at scale 1.
const QPoint kShareTab(207, 284);
const QPoint kLanguageRow(186, 550);
const QPoint kSimplifiedChineseRow(393, 626);
// The connected page's title and the tab names: texts of the window that translate.
const QRect kTranslatedTexts(116, 164, 400, 140);
// The connect page's input field and the no-network page's picture in its place.
const QRect kConnectBody(332, 232, 400, 40);

bool runIp(const QStringList &arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    return ip.waitForFinished(5000) && ip.exitCode() == 0;
}

} // namespace

class TestE2eSharingNetworkLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fileChosenInTheDialogIsFetchedByTheBox();
    void sharedFileIsTheBoxsOnly();
    void disconnectWithdrawsTheSharedFile();
    void languageChosenInTheSettingsAppliesAtOnce();
    void lostAddressEndsTheSession();

private:
    void connectToBox();
    QImage grabWindowPart(const QRect &windowRect) const;
    QByteArray commandChannelBytes();
    // The last announced file as requested from source, an address of the box's side.
    BoxSharedFile::HttpAnswer fetchAnnouncedFrom(const QHostAddress &source);

    QTemporaryDir m_dir;
    XWindowState m_xState;
    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
};

void TestE2eSharingNetworkLanguage::initTestCase()
{
    corvane::test::initTestApplication();
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_boxNetns.setUp(&error), qPrintable(error));
    bool listening = false;
    m_boxNetns.run([&](ReceiverBox &box) {
        listening = listenForConnection(box);
    });
    QVERIFY(listening);
    QVERIFY2(m_program.startOnBoxNetwork(&error), qPrintable(error));
    connectToBox();
}

void TestE2eSharingNetworkLanguage::cleanupTestCase()
{
    m_program.stop();
}

void TestE2eSharingNetworkLanguage::connectToBox()
{
    QVERIFY(m_program.connectByTyping(BoxNamespace::boxAddress().toString()));
    // The box lets the presenter share without asking.
    const int modesBefore = m_program.logCount(QStringLiteral("Notify Status: 24"));
    m_boxNetns.run([](ReceiverBox &box) { box.messenger().sendLine(R"({"castMode":1})"); });
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 24"), modesBefore + 1));
    QTest::qWait(500);
}

QImage TestE2eSharingNetworkLanguage::grabWindowPart(const QRect &windowRect) const
{
    const QRect rect = windowRect.translated(m_program.windowOrigin());
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

QByteArray TestE2eSharingNetworkLanguage::commandChannelBytes()
{
    return m_boxNetns.get<QByteArray>([](ReceiverBox &box) { return box.commandChannel().allReceived(); });
}

void TestE2eSharingNetworkLanguage::fileChosenInTheDialogIsFetchedByTheBox()
{
    const QString path = m_dir.filePath(QStringLiteral("Quarterly report #3.pdf"));
    QByteArray content;
    for (int i = 0; i < 70000; ++i)
        content += char(i * 7 % 251);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();

    const QImage connectedPage = grabWindowPart(kTranslatedTexts);
    const int windowsBefore = m_xState.mappedWindows().size();
    m_program.click(kShareTab);
    // The dialog is a window of its own over the main window; it takes the typed path.
    QVERIFY(waitUntil([&] { return m_xState.mappedWindows().size() > windowsBefore; }, kWaitMs));
    QTest::qWait(1000); // its first paint and the folder listed
    m_program.screenshotScreen(QStringLiteral("sharing-01-file-dialog"));
    m_program.typeText(path);
    QTest::qWait(300);
    m_program.screenshotScreen(QStringLiteral("sharing-02-path-typed"));

    // When "auth" and "Openfile" reach the box, timed on the box's side.
    QMutex mutex;
    qint64 authMs = -1;
    qint64 openMs = -1;
    QElapsedTimer clock;
    clock.start();
    QMetaObject::Connection watch;
    m_boxNetns.run([&](ReceiverBox &box) {
        watch = connect(&box.commandChannel(), &BoxCommandChannel::received, [&, channel = &box.commandChannel()] {
            const QByteArray received = channel->allReceived();
            QMutexLocker lock(&mutex);
            if (authMs < 0 && received.contains("auth\r\n"))
                authMs = clock.elapsed();
            if (openMs < 0 && received.contains("Openfile\r\n"))
                openMs = clock.elapsed();
        });
    });
    m_program.pressKey(XK_Return);
    QVERIFY(waitUntil([&] { QMutexLocker lock(&mutex); return openMs >= 0; }, kWaitMs));
    m_boxNetns.run([&](ReceiverBox &) { disconnect(watch); });
    QVERIFY(authMs >= 0);
    // 200 ms apart, less what a loaded machine may add to the box's first read.
    QVERIFY2(openMs - authMs >= 150, qPrintable(QString::number(openMs - authMs)));

    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(commandChannelBytes());
    QVERIFY(announcement.valid);
    QCOMPARE(announcement.path, path);
    QCOMPARE(announcement.mimeType, QByteArray("application/pdf"));
    QVERIFY2(announcement.encodedPath.contains("Quarterly%20report%20%233.pdf"), announcement.encodedPath.constData());

    // The box fetches it from the PC, as a box on its own network does; nothing else is served.
    const BoxSharedFile::HttpAnswer answer = m_boxNetns.get<BoxSharedFile::HttpAnswer>([&](ReceiverBox &) {
        return BoxSharedFile::fetch(BoxNamespace::pcAddress(), announcement.port, "/" + announcement.encodedPath);
    });
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.body == content);
    const int otherStatus = m_boxNetns.get<int>([&](ReceiverBox &) {
        return BoxSharedFile::fetch(BoxNamespace::pcAddress(), announcement.port, "/" + QUrl::toPercentEncoding(m_dir.path()))
            .status;
    });
    QVERIFY(otherStatus != 200 && otherStatus != 0);

    // The dialog is gone and the connected page is back.
    QVERIFY(waitUntil([&] { return m_xState.mappedWindows().size() == windowsBefore; }, kWaitMs));
    QVERIFY(waitUntil([&] { return grabWindowPart(kTranslatedTexts) == connectedPage; }, kWaitMs));
    m_program.screenshotScreen(QStringLiteral("sharing-03-shared"));
}

BoxSharedFile::HttpAnswer TestE2eSharingNetworkLanguage::fetchAnnouncedFrom(const QHostAddress &source)
{
    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(commandChannelBytes());
    return m_boxNetns.get<BoxSharedFile::HttpAnswer>([&](ReceiverBox &) {
        return BoxSharedFile::fetchFrom(
            source, BoxNamespace::pcAddress(), announcement.port, "/" + announcement.encodedPath);
    });
}

// Another machine on the box's network asks for the file just shared: it is told there is
// no such file, while the box still gets it.
void TestE2eSharingNetworkLanguage::sharedFileIsTheBoxsOnly()
{
    QString error;
    QVERIFY2(m_boxNetns.addBoxSideAddress(QStringLiteral("10.77.0.3/24"), &error), qPrintable(error));
    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(commandChannelBytes());
    QVERIFY(announcement.valid);
    QFile file(announcement.path);
    QVERIFY(file.open(QIODevice::ReadOnly));

    const BoxSharedFile::HttpAnswer stranger = fetchAnnouncedFrom(QHostAddress(QStringLiteral("10.77.0.3")));
    QCOMPARE(stranger.status, 404);
    QVERIFY(stranger.body.size() < 1024);
    const BoxSharedFile::HttpAnswer box = fetchAnnouncedFrom(BoxNamespace::boxAddress());
    QCOMPARE(box.status, 200);
    QVERIFY(box.body == file.readAll());
}

// Disconnect ends what was shared in the session: the box's request is refused too. The
// session is then taken up again for the steps that follow.
void TestE2eSharingNetworkLanguage::disconnectWithdrawsTheSharedFile()
{
    QCOMPARE(fetchAnnouncedFrom(BoxNamespace::boxAddress()).status, 200);
    // The session has ended once its messenger is gone.
    const int endedBefore = m_program.logCount(QStringLiteral("Messenger::~Messenger"));
    m_program.click(kDisconnectButton);
    QVERIFY(m_program.waitForLog(QStringLiteral("Messenger::~Messenger"), endedBefore + 1));
    QCOMPARE(fetchAnnouncedFrom(BoxNamespace::boxAddress()).status, 404);
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("sharing-04-disconnected"));
    connectToBox();
}

void TestE2eSharingNetworkLanguage::languageChosenInTheSettingsAppliesAtOnce()
{
    // The window a click maps: the popups are top-level windows of their own.
    const auto clickOpens = [&](const QPoint &windowPoint) {
        const QList<QRect> before = m_xState.mappedWindows();
        m_program.click(windowPoint);
        QRect opened;
        waitUntil([&] {
            for (const QRect &rect : m_xState.mappedWindows())
                if (!before.contains(rect))
                    opened = rect;
            return !opened.isNull();
        }, kWaitMs);
        return opened;
    };
    const QImage english = grabWindowPart(kTranslatedTexts);
    const QRect settingsPopup = clickOpens(kSettingsButton);
    QVERIFY(!settingsPopup.isNull());
    const QRect languagePopup = clickOpens(kLanguageRow);
    QVERIFY(!languagePopup.isNull());
    m_program.screenshotScreen(QStringLiteral("language-01-languages"));
    m_program.click(kSimplifiedChineseRow);
    QVERIFY(waitUntil([&] { return grabWindowPart(kTranslatedTexts) != english; }, kWaitMs));
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("UILanguage")).toString(), QStringLiteral("3"));
    // The choice closes the language popup only: the settings stay open.
    QVERIFY(waitUntil([&] { return !m_xState.mappedWindows().contains(languagePopup); }, kWaitMs));
    QVERIFY(m_xState.mappedWindows().contains(settingsPopup));
    QTest::qWait(300);
    m_program.screenshot(QStringLiteral("language-02-simplified-chinese"));

    // The same language again changes nothing and writes nothing.
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QDateTime writtenAt = QFileInfo(file).lastModified();
    file.close();
    const QImage chinese = grabWindowPart(kTranslatedTexts);
    QCOMPARE(clickOpens(kLanguageRow), languagePopup);
    m_program.click(kSimplifiedChineseRow);
    QTest::qWait(1000);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == written);
    QCOMPARE(QFileInfo(file).lastModified(), writtenAt);
    QCOMPARE(grabWindowPart(kTranslatedTexts), chinese);
    QVERIFY(!m_xState.mappedWindows().contains(languagePopup));
    QVERIFY(m_xState.mappedWindows().contains(settingsPopup));

    // A press on the bare desktop closes the settings.
    m_program.click(QPoint(4, 4) - m_program.windowOrigin());
    QVERIFY(waitUntil([&] { return !m_xState.mappedWindows().contains(settingsPopup); }, kWaitMs));
}

void TestE2eSharingNetworkLanguage::lostAddressEndsTheSession()
{
    const int goneBefore = m_program.logCount(QStringLiteral("Notify Status: 13"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(runIp({ "addr", "del", "10.77.0.1/24", "dev", "cvpc0" }));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 13"), goneBefore + 1));
    // The watcher looks every three seconds; a loaded machine may add a little.
    QVERIFY2(clock.elapsed() <= 3000 + 2000, qPrintable(QString::number(clock.elapsed())));
    // The session ends: its messenger goes.
    QVERIFY(m_program.waitForLog(QStringLiteral("Messenger::~Messenger")));
    QTest::qWait(500);
    const QImage noNetwork = grabWindowPart(kConnectBody);
    m_program.screenshot(QStringLiteral("network-01-no-network"));

    const int backBefore = m_program.logCount(QStringLiteral("Notify Status: 14"));
    QVERIFY(runIp({ "addr", "add", "10.77.0.1/24", "brd", "+", "dev", "cvpc0" }));
    QVERIFY(runIp({ "route", "add", "default", "via", "10.77.0.2", "dev", "cvpc0" }));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 14"), backBefore + 1));
    QVERIFY(waitUntil([&] { return grabWindowPart(kConnectBody) != noNetwork; }, kWaitMs));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("network-02-back"));
    // The connect page takes a typed address again.
    connectToBox();
}

QTEST_MAIN(TestE2eSharingNetworkLanguage)
#include "test_e2e_sharing_network_language.moc"
