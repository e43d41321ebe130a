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
    // Nothing in the program draws with OpenGL: showing its window must not load a GL driver.
    void windowShownWithoutOpenGl()
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(CORVANE_CLIENT_EXE), QStringList());
        QVERIFY(program.waitForStarted());
        // The windowed receiver view is resized once the shown window is laid out.
        QVERIFY(corvane::test::waitUntil([] { return logText().contains(QLatin1String("Resize event...")); },
                                         corvane::test::kWaitMs));
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        const QString mapped = maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
        program.kill();
        QVERIFY(program.waitForFinished(5000));
        QVERIFY(mapped.contains(QLatin1String("libQt5Widgets")));
        // Qt's GL integration for X, the vendor's GL library and the driver with its compiler.
        const QRegularExpression glDriver(QStringLiteral("xcbglintegrations/|libGLX_[^/\\n]*\\.so|/dri/|libLLVM"));
        QVERIFY2(!glDriver.match(mapped).hasMatch(), qPrintable(glDriver.match(mapped).captured(0)));
    }

private:
    static QString logText()
    {
        QFile log(corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt"));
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
