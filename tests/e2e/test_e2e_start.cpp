// The program as a user starts it, on the test's X server: its start prints no warning of
// the framework on its error output (a timer the framework refuses, a style rule its parser
// drops), where the process log writes its own lines too.
#include "ProgramUnderTest.h"
#include "TestEnv.h"
#include "XWindowState.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using corvane::test::waitUntil;

namespace {

// The framework's messages stand apart from the log lines by this mark before their type.
const QByteArray kMark = "framework-";

QList<QByteArray> lines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
}

} // namespace

class TestE2eStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void startPrintsNoFrameworkWarning();
};

void TestE2eStart::startPrintsNoFrameworkWarning()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString errorOutput = dir.filePath(QStringLiteral("stderr.txt"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(kMark + "%{type}: %{message}"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.setStandardErrorFile(errorOutput);
    program.start(QStringLiteral(CORVANE_CLIENT_EXE), QStringList());
    QVERIFY(program.waitForStarted(10000));

    // Shown, and the network looked at twice, 3000 ms apart: the start is over by then.
    XWindowState windows;
    const QRect window(
        ProgramUnderTest().windowOrigin(), QSize(ProgramUnderTest::kWindowWidth, ProgramUnderTest::kWindowHeight));
    QVERIFY(waitUntil([&] { return windows.mappedWindows().contains(window); }, 20000));
    QVERIFY(waitUntil(
        [&] {
            int looks = 0;
            for (const QByteArray &line : lines(errorOutput))
                looks += line.contains("network status") ? 1 : 0;
            return looks >= 2;
        },
        20000));
    program.kill();
    program.waitForFinished(5000);

    QList<QByteArray> warnings;
    int debugLines = 0;
    for (const QByteArray &line : lines(errorOutput)) {
        if (line.startsWith(kMark + "debug"))
            ++debugLines;
        else if (line.startsWith(kMark) && !line.startsWith(kMark + "info"))
            warnings << line;
    }
    QVERIFY2(warnings.isEmpty(), warnings.join('\n').constData());
    // The mark does reach the framework's messages: its debug lines carry it.
    QVERIFY(debugLines > 0);
}

QTEST_MAIN(TestE2eStart)
#include "test_e2e_start.moc"
