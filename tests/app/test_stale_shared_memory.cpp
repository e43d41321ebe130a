#include "StaleSharedMemory.h"
#include "TestEnv.h"

#include <QProcess>
#include <QSharedMemory>
#include <QtTest>

#include <csignal>

// Blocks held by a separate process that the test kills, as a crash would end an instance.
class TestStaleSharedMemory : public QObject {
    Q_OBJECT
private slots:
    // A block is taken over only once nothing alive holds it.
    void blockOfAnotherProcess_data()
    {
        QTest::addColumn<bool>("holderKilled");
        QTest::addColumn<int>("copyHoldMs"); // how long a copy of the holder keeps it after the holder; -1: no copy
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("held by a running process") << false << -1 << false;
        QTest::newRow("left by a killed process") << true << -1 << true;
        QTest::newRow("let go a moment after the killed process ended") << true << 500 << true;
        QTest::newRow("still held by a live copy of the killed process") << true << 20000 << false;
    }
    void blockOfAnotherProcess()
    {
        QFETCH(bool, holderKilled);
        QFETCH(int, copyHoldMs);
        QFETCH(bool, takenOver);
        const QString key = QStringLiteral("stale-test.") + QString::fromLatin1(QTest::currentDataTag());

        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments { key };
        if (copyHoldMs >= 0)
            arguments << QString::number(copyHoldMs);
        holder.start(QStringLiteral(CORVANE_SHM_HOLDER), arguments);
        QVERIFY(holder.waitForStarted());
        QVERIFY(corvane::test::waitUntil([&] { return holder.canReadLine(); }, corvane::test::kWaitMs));
        const pid_t copy = pid_t(holder.readLine().trimmed().toInt());
        if (holderKilled) {
            holder.kill();
            QVERIFY(holder.waitForFinished(5000));
        }

        removeStaleSharedMemory(key);
        QSharedMemory taken(key);
        const bool created = taken.create(1);

        // A block still held means its copy still runs; one that let go has ended by itself.
        if (copy > 0 && !created)
            ::kill(copy, SIGKILL);
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            QVERIFY(holder.waitForFinished(5000));
        }
        QCOMPARE(created, takenOver);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestStaleSharedMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stale_shared_memory.moc"
