#include "DataFolder.h"
#include "TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The real program started on an X server, as a user starts it.
class TestStartupDisplay : public QObject {
    Q_OBJECT
private slots:
    // What the program does not use at start is not loaded to show its window: nothing draws
    // with OpenGL, the network configurations are watched only for a screenshot's request, and
    // nothing is coded or decoded before a cast or a mirrored screen.
    void windowShownWithoutUnusedLibraries_data()
    {
        QTest::addColumn<QString>("libraries");
        // Qt's GL integration for X, the vendor's GL library and the driver with its compiler.
        QTest::newRow("OpenGL driver") << QStringLiteral("xcbglintegrations/|libGLX_[^/\\n]*\\.so|/dri/|libLLVM");
        QTest::newRow("network configuration plug-ins") << QStringLiteral("plugins/bearer/");
        QTest::newRow("video and sound coders") << QStringLiteral("libavcodec");
    }
    void windowShownWithoutUnusedLibraries()
    {
        QFETCH(QString, libraries);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QFile::remove(logPath());
        program.start(QStringLiteral(CORVANE_CLIENT_EXE), QStringList());
        QVERIFY(program.waitForStarted());
        // The window is shown and the event loop has run for a while: the network watcher has
        // looked a second time, three seconds after the first.
        QVERIFY(corvane::test::waitUntil([] { return logText().count(QLatin1String("network status")) >= 2; },
                                         corvane::test::kWaitMs));
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        const QString mapped = maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
        program.kill();
        QVERIFY(program.waitForFinished(5000));
        QVERIFY(mapped.contains(QLatin1String("libQt5Widgets")));
        const QRegularExpression unused(libraries);
        QVERIFY2(!unused.match(mapped).hasMatch(), qPrintable(unused.match(mapped).captured(0)));
    }

private:
    static QString logPath() { return corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt"); }
    static QString logText()
    {
        QFile log(logPath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestStartupDisplay test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_startup_display.moc"
