#include "QsLog.h"
#include "TestEnv.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace QsLogging;

namespace {

const char kFirstLinesChild[] = "--first-lines";
constexpr int kFirstLineWriters = 8;

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return { QStringLiteral("<no line end at the end of %1>").arg(path) };
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A process that logs as the program does, the logger made in the main thread, and then
// writes the first lines of several threads at one moment to the standard error stream.
int logFirstLinesOnThreads()
{
    LogRouter &router = LogRouter::instance();
    router.setLevel(TraceLevel);
    router.attachDestination(createDebugOutputDestination());
    std::atomic_bool go { false };
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kFirstLineWriters; ++writer) {
        writers.emplace_back([writer, &go] {
            while (!go.load())
                std::this_thread::yield();
            QLOG_INFO() << "writer" << writer << "first line";
        });
    }
    go.store(true);
    for (std::thread &writer : writers)
        writer.join();
    return 0;
}

} // namespace

class TestFaultLogRotation : public QObject {
    Q_OBJECT
private slots:
    // Writers on many threads while the file passes its rotation size again and again:
    // every line lands whole in exactly one file, each writer's lines in order, and no
    // file grows far past the rotation size.
    void concurrentWritersAcrossRotations()
    {
        constexpr qint64 kMaxBytes = 256 * 1024;
        constexpr int kWriters = 8;
        constexpr int kLinesEach = 1500;
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("CorvaneCast.txt"));
        {
            // An old log just short of the rotation size: the first lines already rotate it.
            QFile old(log);
            QVERIFY(old.open(QIODevice::WriteOnly));
            const QByteArray oldLine = "INFO  2026-01-01 00:00:00.000 old line \n";
            while (old.size() + oldLine.size() < kMaxBytes - 40)
                old.write(oldLine);
        }
        const int oldLines = linesOf(log).size();
        LogRouter &router = LogRouter::instance();
        router.setLevel(TraceLevel);
        DestinationPtr file = createFileDestination(log, EnableLogRotation, kMaxBytes, 10);
        QVERIFY(file->isUsable());
        router.attachDestination(file);

        std::vector<std::thread> writers;
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.emplace_back([writer] {
                for (int i = 0; i < kLinesEach; ++i) {
                    // Multi-byte characters: the size is counted in bytes, not characters.
                    QLOG_INFO() << "writer" << writer << "line" << i << QString::fromUtf8("\xc3\xa9\xe2\x82\xac ok");
                }
            });
        }
        for (std::thread &writer : writers)
            writer.join();
        router.detachDestination(file);
        file.reset();

        // Oldest first: .10 ... .1, then the current file.
        QStringList files;
        for (int backup = 10; backup >= 1; --backup) {
            const QString path = log + QLatin1Char('.') + QString::number(backup);
            if (QFile::exists(path))
                files << path;
        }
        files << log;
        QVERIFY2(files.size() >= 4, "the writers passed the rotation size several times");

        const QRegularExpression written(QString::fromUtf8(
            "^INFO  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} writer (\\d+) line (\\d+) \"\xc3\xa9\xe2\x82\xac ok\" $"));
        std::vector<int> next(kWriters, 0);
        int old = 0;
        for (const QString &path : qAsConst(files)) {
            const QStringList lines = linesOf(path);
            for (const QString &line : lines) {
                if (line.contains(QLatin1String(" old line "))) {
                    ++old;
                    continue;
                }
                const QRegularExpressionMatch match = written.match(line);
                QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("torn line in %1: %2").arg(path, line)));
                const int writer = match.captured(1).toInt();
                QCOMPARE(match.captured(2).toInt(), next[size_t(writer)]);
                ++next[size_t(writer)];
            }
            const qint64 size = QFileInfo(path).size();
            QVERIFY2(size <= kMaxBytes + kMaxBytes / 20, qPrintable(QStringLiteral("%1: %2 bytes").arg(path).arg(size)));
        }
        QCOMPARE(old, oldLines);
        for (int writer = 0; writer < kWriters; ++writer)
            QCOMPARE(next[size_t(writer)], kLinesEach);
    }

    // The first lines a process writes, from several threads at once, carry their time
    // like every later line. What goes wrong there without care is a matter of chance in
    // each process, so many processes try it.
    void firstLinesFromManyThreadsCarryTheirTime()
    {
        constexpr int kChildren = 200;
        constexpr int kAtOnce = 8;
        const QRegularExpression written(QStringLiteral(
            "^INFO  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} writer \\d+ first line $"));
        for (int started = 0; started < kChildren; started += kAtOnce) {
            std::vector<std::unique_ptr<QProcess>> children;
            for (int i = 0; i < kAtOnce; ++i) {
                children.push_back(std::make_unique<QProcess>());
                children.back()->start(QCoreApplication::applicationFilePath(), { QLatin1String(kFirstLinesChild) });
            }
            for (const std::unique_ptr<QProcess> &child : children) {
                QVERIFY(child->waitForFinished(corvane::test::kWaitMs));
                const QString output = QString::fromUtf8(child->readAllStandardError());
                QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0, qPrintable(output));
                const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                QCOMPARE(lines.size(), kFirstLineWriters);
                for (const QString &line : lines)
                    QVERIFY2(written.match(line).hasMatch(), qPrintable(line));
            }
        }
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], kFirstLinesChild) == 0)
        return logFirstLinesOnThreads();
    TestFaultLogRotation test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fault_log_rotation.moc"
