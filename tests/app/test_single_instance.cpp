/*
 * Drives the built client program from outside and judges it by exit codes, its log file and the
 * counter in its shared memory block. One long scenario runs in order: a first start stays, two
 * more are refused, the first is killed, and a further start takes over. Each stage relies on the
 * log lines and the block left by the one before. The blocks are removed at the end because they
 * can outlive the processes.
 */
#include "DataFolder.h"
#include "SingleApplicationPrivate.h"
#include "StaleSharedMemory.h"
#include "UserSession.h"
#include "TestEnv.h"

#include <QProcess>
#include <QSharedMemory>
#include <QtEndian>
#include <QtTest>

// Starts the real program (offscreen) several times for one user.
class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    // The counts of start lines below begin at zero, so a log from an earlier run has to go first.
    void initTestCase() { QFile::remove(logPath()); }

    void secondStartLeavesOneRunning()
    {
        QProcess first;
        startClient(first);
        QTRY_COMPARE_WITH_TIMEOUT(logLines().filter(QStringLiteral("Start by EXE")).size(), 1, 15000);
        // Marks where the refused starts begin in the log, so the first start's own lines are
        // skipped later.
        const int linesOfFirst = logLines().size();

        for (int run = 1; run <= 2; ++run) {
            QProcess second;
            startClient(second);
            QVERIFY(second.waitForFinished(15000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 255); // main returned -1
            QCOMPARE(first.state(), QProcess::Running);
            // The counter keeps growing after a refused start has exited: 1 after the first run, 2
            // after the second.
            QCOMPARE(secondaryCount(), quint32(run));
        }
        // The running window keeps logging meanwhile; the start lines are the refused starts'.
        const QRegularExpression startLine(QStringLiteral("\\*{72}|Client Start ver|a\\.isPrimary|a\\.isSecondary"));
        const QStringList lines = logLines().mid(linesOfFirst).filter(startLine);
        // Two refused starts with four matching lines each.
        QCOMPARE(lines.size(), 8);
        // The level is padded to five characters and followed by a blank, which is why INFO has
        // two blanks and DEBUG one. withoutTime keeps these six characters and cuts the 24 of the
        // time and its blank.
        const QStringList expected { QStringLiteral("INFO  ") + QString(72, QLatin1Char('*')) + QLatin1Char(' '),
                                     QStringLiteral("INFO  CorvaneCast Client Start ver:: 1.2.0310 "),
                                     QStringLiteral("DEBUG a.isPrimary  false "),
                                     QStringLiteral("DEBUG a.isSecondary  true ") };
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(withoutTime(lines.at(i)), expected.at(i % 4));

        // A crash leaves the blocks behind; the next start must still become the one instance.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QProcess third;
        startClient(third);
        // The log is appended to across starts, so the total is now 2: one line from the first
        // start and one from the third.
        QTRY_COMPARE_WITH_TIMEOUT(logLines().filter(QStringLiteral("Start by EXE")).size(), 2, 15000);
        QTRY_COMPARE(withoutTime(logLines().filter(QStringLiteral("a.isPrimary")).last()),
                     QStringLiteral("DEBUG a.isPrimary  true "));
        // A count of 0 after the earlier 2 shows that the new primary began with a fresh block
        // instead of adopting the old one.
        QCOMPARE(secondaryCount(), quint32(0));
        QTest::qWait(200);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        // The last client must have ended before the removal below, since a block that a live
        // process holds is not taken over.
        QVERIFY(third.waitForFinished(5000));
        // Leave no block behind for later runs on this machine.
        removeStaleSharedMemory(SingleApplicationPrivate::deriveServerName(true));
        removeStaleSharedMemory(QStringLiteral("com.plovex.pc.") + corvane::platform::userSessionKey());
    }

private:
    static QString logPath() { return corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt"); }

    static void startClient(QProcess &process)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(CORVANE_CLIENT_EXE), QStringList());
        QVERIFY(process.waitForStarted());
    }

    static QStringList logLines()
    {
        QFile file(logPath());
        // No log yet gives an empty list, so the retrying checks can poll before the program has
        // written anything.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // "LEVEL yyyy-MM-dd hh:mm:ss.zzz message" without the time.
    static QString withoutTime(const QString &line) { return line.left(6) + line.mid(30); }

    // Reads the counter straight from the primary's block. If there is no block to attach to, the
    // result is 4294967295, which no expected count equals.
    static quint32 secondaryCount()
    {
        QSharedMemory block(SingleApplicationPrivate::deriveServerName(true));
        if (!block.attach(QSharedMemory::ReadOnly))
            return quint32(-1);
        // Locked so that the four bytes are not read while an instance is changing them.
        block.lock();
        const quint32 count = qFromLittleEndian<quint32>(static_cast<const char *>(block.constData())
                                                         + SingleApplicationPrivate::kCountOffset);
        block.unlock();
        return count;
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_single_instance.moc"
