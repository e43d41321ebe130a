/*
 * Starts the client program as a child process and works it as a user would, with injected X input
 * and screen grabs, while its log file tells what it did. Points and rectangles are given relative
 * to the window and moved to the screen by windowOrigin(). A start function must succeed before
 * any click or key, because it opens the input injector and marks where this run's log begins. The
 * log waits re-read the file from that mark until enough matching lines are there.
 */
#include "ProgramUnderTest.h"

#include "BoxNamespace.h"
#include "DataFolder.h"
#include "MainWindowPoints.h"
#include "TestEnv.h"
#include "XWindowState.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <X11/keysym.h>

namespace {

QString logPath()
{
    return corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt");
}

// Creates the folder on demand; a picture saved under a name used before replaces the earlier one.
QString galleryPath(const QString &name)
{
    const QString folder = QStringLiteral(CORVANE_E2E_GALLERY_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

} // namespace

ProgramUnderTest::ProgramUnderTest() = default;

// Ends a child still running when a test returns early.
ProgramUnderTest::~ProgramUnderTest()
{
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

bool ProgramUnderTest::start(QString *error)
{
    m_input = corvane::platform::InputInjector::open();
    if (!m_input) {
        *error = QStringLiteral("no X display for XTest");
        return false;
    }
    QFile log(logPath());
    // Taken before the launch, so that lines from earlier runs are not counted: with 5000 bytes
    // already there, reading begins at byte 5000.
    m_logStart = log.exists() ? log.size() : 0;
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral(CORVANE_CLIENT_EXE), QStringList());
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("the program did not start");
        return false;
    }
    return true;
}

bool ProgramUnderTest::startOnBoxNetwork(QString *error)
{
    if (!start(error))
        return false;
    if (!waitForLog(QStringLiteral("network status  true  ip  \"10.77.0.1\""))) {
        *error = QStringLiteral("the program did not see the box's network");
        return false;
    }
    // A loaded machine can build the window seconds after the network is seen: clicks
    // before it is mapped would land on the bare desktop.
    XWindowState windows;
    // Position and size must both match exactly, which also confirms that windowOrigin() is right
    // for the clicks that follow.
    const QRect window(windowOrigin(), QSize(kWindowWidth, kWindowHeight));
    if (!corvane::test::waitUntil([&] { return windows.mappedWindows().contains(window); }, 20000)) {
        *error = QStringLiteral("the program's window was not shown");
        return false;
    }
    QTest::qWait(1000); // the first paint
    return true;
}

bool ProgramUnderTest::connectByTyping(const QString &address)
{
    // Counted before typing, so an earlier connection in the same run is not taken for this one:
    // with one such line present, the wait is for two.
    const int connectedBefore = logCount(QStringLiteral("Notify Status: 3"));
    click(kPlaceholder);
    type(address);
    pressKey(XK_Return);
    return waitForLog(QStringLiteral("Notify Status: 3"), connectedBefore + 1);
}

bool ProgramUnderTest::waitForExit()
{
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(corvane::test::kWaitMs);
}

void ProgramUnderTest::stop()
{
    // The log is printed before the kill, without the network status lines.
    if (qEnvironmentVariableIsSet("CORVANE_E2E_DUMP_LOG")) {
        for (const QString &line : logLines())
            if (!line.contains(QLatin1String("network status")))
                qInfo().noquote() << line;
    }
    m_process.kill();
    m_process.waitForFinished(5000);
}

// QRect::right() is one less than the width for a screen starting at 0: on 1920 pixels, a window
// 1000 wide would begin at (1919 - 1000) / 2 = 459. The result has to equal the program's own
// placement to the pixel.
QPoint ProgramUnderTest::windowOrigin() const
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return { (screen.right() - kWindowWidth) / 2, (screen.bottom() - kWindowHeight) / 2 };
}

// The pauses let the program see the pointer arrive before the press, and react to the click
// before the caller goes on.
void ProgramUnderTest::click(const QPoint &windowPoint)
{
    m_input->movePointer(windowOrigin() + windowPoint);
    QTest::qWait(100);
    m_input->button(corvane::platform::InputInjector::Button::Left, true);
    QTest::qWait(50);
    m_input->button(corvane::platform::InputInjector::Button::Left, false);
    QTest::qWait(300);
}

void ProgramUnderTest::type(const QString &text)
{
    // Latin-1 characters are X keysyms of their own: typed on the keys the keymap has.
    for (QChar c : text) {
        // For example '1' has code 0x31 and keysym 0x31; characters above 0xff have no such match.
        m_input->keysym(c.unicode(), true);
        m_input->keysym(c.unicode(), false);
        QTest::qWait(30);
    }
}

void ProgramUnderTest::typeText(const QString &text)
{
    // The keys of the test server's US layout: capitals and the upper signs with Shift held,
    // each on its own key, so nothing depends on a key remapped in time.
    static const QString upperSigns = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    // Both strings run in parallel and must stay equally long: ':' is at index 16 above, and index
    // 16 here is ';'.
    static const QString lowerSigns = QStringLiteral("`1234567890-=[]\\;',./");
    for (const QChar c : text) {
        const int sign = upperSigns.indexOf(c);
        const bool shifted = sign >= 0 || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        // A capital is not in the sign table, so 'A' becomes 'a' and Shift makes it a capital
        // again.
        const QChar key = sign >= 0 ? lowerSigns.at(sign) : c.toLower();
        if (shifted)
            m_input->keysym(XK_Shift_L, true);
        m_input->keysym(key.unicode(), true);
        m_input->keysym(key.unicode(), false);
        if (shifted)
            m_input->keysym(XK_Shift_L, false);
        QTest::qWait(30);
    }
}

void ProgramUnderTest::pressKey(quint32 keysym)
{
    m_input->keysym(keysym, true);
    QTest::qWait(30);
    m_input->keysym(keysym, false);
    QTest::qWait(200);
}

QStringList ProgramUnderTest::logLines() const
{
    QFile log(logPath());
    // A log that does not exist yet gives no lines, so the waits simply keep polling.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logStart))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int ProgramUnderTest::logCount(const QString &text) const
{
    return logLines().filter(text).size();
}

// The code must end the line, so status 3 is not counted for a line ending in 30, which the
// substring match of logCount() would accept.
int ProgramUnderTest::statusCount(int code) const
{
    const QString status = QStringLiteral("Notify Status: %1").arg(code);
    int count = 0;
    for (const QString &line : logLines())
        count += line.trimmed().endsWith(status) ? 1 : 0;
    return count;
}

bool ProgramUnderTest::waitForStatus(int code, int count) const
{
    return corvane::test::waitUntil([&] { return statusCount(code) >= count; }, corvane::test::kWaitMs);
}

QDateTime ProgramUnderTest::logTime(const QString &line)
{
    // "LEVEL yyyy-MM-dd hh:mm:ss.zzz message"
    return QDateTime::fromString(line.mid(6, 23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

bool ProgramUnderTest::waitForLog(const QString &text, int count, int timeoutMs) const
{
    return corvane::test::waitUntil([&] { return logCount(text) >= count; }, timeoutMs);
}

// Copies that area of the screen rather than the window itself, so anything lying over the window
// is in the picture too.
void ProgramUnderTest::screenshot(const QString &name) const
{
    const QPoint origin = windowOrigin();
    QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), kWindowWidth, kWindowHeight)
        .save(galleryPath(name));
}

QImage ProgramUnderTest::grabWindowPart(const QRect &windowRect) const
{
    const QRect rect = windowRect.translated(windowOrigin());
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Waits until two grabs 300 ms apart are equal and show more than one colour. When time runs out
// the last grab is returned without notice, so a part that really is one flat colour costs the
// full wait.
QImage ProgramUnderTest::grabSettledWindowPart(const QRect &windowRect) const
{
    const auto painted = [](const QImage &image) {
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != first)
                    return true;
        return false;
    };
    QImage last = grabWindowPart(windowRect);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < corvane::test::kWaitMs) {
        QTest::qWait(300);
        const QImage now = grabWindowPart(windowRect);
        if (now == last && painted(now))
            return now;
        last = now;
    }
    return last;
}

QImage ProgramUnderTest::grabScreen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void ProgramUnderTest::screenshotScreen(const QString &name) const
{
    grabScreen().save(galleryPath(name));
}

// The box must be listening before the program starts, so that the program cannot look for it too
// early. The first step that fails fills error and skips the rest.
bool startWithBoxReadyForMirroring(BoxNamespace &boxNetns, ProgramUnderTest &program, QString *error)
{
    if (!boxNetns.setUp(error))
        return false;
    if (!boxNetns.get<bool>([](ReceiverBox &box) { return listenForMirroring(box); })) {
        *error = QStringLiteral("the box cannot listen");
        return false;
    }
    return program.startOnBoxNetwork(error);
}
