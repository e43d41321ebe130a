#include "DataFolder.h"
#include "SingleApplicationPrivate.h"
#include "StaleSharedMemory.h"
#include "TestEnv.h"
#include "UserSession.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>

namespace {

// What the presenter had set and the receivers connected before; the program must find
// all of it again after being killed at any moment.
const QList<QPair<QString, QString>> kStoredValues {
    { QStringLiteral("client_name"), QString::fromUtf8("Meeting PC \xc3\xa4") },
    { QStringLiteral("UILanguage"), QStringLiteral("2") },
    { QStringLiteral("/other/volume"), QStringLiteral("35") },
    { QStringLiteral("extend_screen_enable"), QStringLiteral("1") },
    { QStringLiteral("/other/historyConnectData"),
        QStringLiteral("Hall|127.0.0.2|00AABBCCDDEE|1765950000000;Lab|127.0.0.3|00AABBCCDDEF|1765953600000") },
};

QString dataPath(const QString &name)
{
    return corvane::dataFolder() + QLatin1Char('/') + name;
}

} // namespace

// The real program, killed with SIGKILL at different moments of its life and started again.
class TestFaultRestart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QDir().mkpath(corvane::dataFolder());
        QSettings settings(dataPath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        for (const auto &value : kStoredValues)
            settings.setValue(value.first, value.second);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    void cleanupTestCase()
    {
        // Leave no block behind for later runs on this machine.
        removeStaleSharedMemory(SingleApplicationPrivate::deriveServerName(true));
        removeStaleSharedMemory(QStringLiteral("com.plovex.pc.") + corvane::platform::userSessionKey());
    }

    // Milliseconds after the start (-1: once it runs), then SIGKILL.
    void killedAndStartedAgain_data()
    {
        QTest::addColumn<int>("killAfterMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("while starting") << 40;
        QTest::newRow("later in the start") << 150;
        QTest::newRow("running") << -1;
    }
    void killedAndStartedAgain()
    {
        QFETCH(int, killAfterMs);
        const int startsBefore = startLines();
        QProcess killed;
        startClient(killed);
        if (killAfterMs < 0)
            QTRY_COMPARE_WITH_TIMEOUT(startLines(), startsBefore + 1, 15000);
        else
            QTest::qWait(killAfterMs);
        killed.kill();
        QVERIFY(killed.waitForFinished(5000));
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

        // The next start is the one instance and the primary, and it keeps being the only one.
        const int startsAfterKill = startLines();
        QProcess again;
        startClient(again);
        QTRY_COMPARE_WITH_TIMEOUT(startLines(), startsAfterKill + 1, 15000);
        QVERIFY(logLines().filter(QStringLiteral("a.isPrimary")).constLast().endsWith(QStringLiteral(" true ")));
        QProcess second;
        startClient(second);
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 255);
        QCOMPARE(again.state(), QProcess::Running);
        again.kill();
        QVERIFY(again.waitForFinished(5000));

        QSettings settings(dataPath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        for (const auto &value : kStoredValues)
            QCOMPARE(settings.value(value.first).toString(), value.second);
        // No lock left behind by the killed copies keeps the settings from being written.
        settings.setValue(QStringLiteral("probe"), killAfterMs);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        settings.remove(QStringLiteral("probe"));
        settings.sync();

        // Every line of the log is whole, whoever was killed while writing it. A message of
        // the mirror receiver starts with a line break of its own ("\r\n"), so the line
        // after a head ending in "\r" is that message's text.
        const QRegularExpression whole(QStringLiteral("^(TRACE|DEBUG|INFO |WARN |ERROR|FATAL) \\d{4}-\\d\\d-\\d\\d "));
        bool continues = false;
        for (const QString &line : logLines()) {
            QVERIFY2(continues || whole.match(line).hasMatch(), qPrintable(line));
            continues = !continues && line.endsWith(QLatin1Char('\r'));
        }
    }

private:
    static void startClient(QProcess &process)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(CORVANE_CLIENT_EXE), QStringList());
        QVERIFY(process.waitForStarted());
    }

    static QStringList logLines()
    {
        QFile file(dataPath(QStringLiteral("CorvaneCast.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static int startLines() { return logLines().filter(QStringLiteral("Start by EXE")).size(); }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestFaultRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fault_restart.moc"
