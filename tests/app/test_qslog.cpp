/*
 * Checks a logging library from the log macros down to the files on disk. Log statements go
 * through the one shared LogRouter, which filters by level and hands lines to the attached
 * destinations; a capturing destination records them for the tests of format, items and levels.
 * The rotation tests go round the router and drive SizeRotationStrategy or a file destination
 * directly, in a temporary directory. Because the router outlives each test, init() attaches a new
 * capture and resets the level, and cleanup() detaches it again.
 */
#include "QsLog.h"
#include "TestEnv.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace QsLogging;

namespace {

// Keeps a line and its level at the same index of two lists, so that a test can pair them.
class CaptureDestination : public Destination {
public:
    void writeLine(const QString &message, Level level) override
    {
        lines.append(message);
        levels.append(level);
    }
    bool isUsable() override { return true; }
    QStringList lines;
    QList<Level> levels;
};

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The marker text sets a file that is not there apart from an empty one, and lets a row expect
// absence like any other content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestQsLog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_capture = std::make_shared<CaptureDestination>();
        LogRouter::instance().attachDestination(m_capture);
        // levels() leaves the router at another level, which would filter lines in the tests after
        // it.
        LogRouter::instance().setLevel(TraceLevel);
    }
    void cleanup() { LogRouter::instance().detachDestination(m_capture); }

    void lineFormat()
    {
        QLOG_INFO() << "text";
        QCOMPARE(m_capture->lines.size(), 1);
        // The level text is padded to five characters. A blank follows every item, the last one
        // included, hence the blank before the end of the pattern.
        const QRegularExpression pattern(
            QStringLiteral("^INFO  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} text $"));
        QVERIFY2(pattern.match(m_capture->lines.first()).hasMatch(), qPrintable(m_capture->lines.first()));
    }

    void items_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("three byte strings") << 0 << "CorvaneCast Client Start ver:: 1.2.0310 ";
        // A QString is written quoted and escaped, unlike the byte strings in the other rows.
        QTest::newRow("quote and tab in a QString") << 1 << "\"a\\\"b\\tc\" ";
        // Two blanks stand before true: one belongs to the text itself, the other follows the
        // item.
        QTest::newRow("bool and int") << 2 << "a.isPrimary  true 42 ";
        QTest::newRow("line feed kept") << 3 << "desktop_thread stop begin\n ";
    }
    void items()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // A row can carry values but not a log statement, so it picks the statement by number.
        switch (kind) {
        case 0:
            QLOG_INFO() << "CorvaneCast Client Start"
                        << "ver::"
                        << "1.2.0310";
            break;
        case 1:
            QLOG_INFO() << QStringLiteral("a\"b\tc");
            break;
        case 2:
            QLOG_DEBUG() << "a.isPrimary " << true << 42;
            break;
        case 3:
            QLOG_DEBUG() << "desktop_thread stop begin\n";
            break;
        }
        QCOMPARE(m_capture->lines.size(), 1);
        // The message starts after 5 characters of level, a blank, 23 of date and time and another
        // blank, 30 in all.
        QCOMPARE(m_capture->lines.first().mid(30), message);
    }

    void levels_data()
    {
        QTest::addColumn<int>("routerLevel");
        QTest::addColumn<int>("written");
        QTest::newRow("trace lets all through") << int(TraceLevel) << 6;
        // The router's own level still passes, so warn, error and fatal are written.
        QTest::newRow("warn") << int(WarnLevel) << 3;
        QTest::newRow("off filters all") << int(OffLevel) << 0;
    }
    void levels()
    {
        QFETCH(int, routerLevel);
        QFETCH(int, written);
        LogRouter::instance().setLevel(Level(routerLevel));
        QLOG_TRACE() << "t";
        QLOG_DEBUG() << "d";
        QLOG_INFO() << "i";
        QLOG_WARN() << "w";
        QLOG_ERROR() << "e";
        QLOG_FATAL() << "f";
        QCOMPARE(m_capture->lines.size(), written);
        for (int i = 0; i < m_capture->lines.size(); ++i)
            QVERIFY(m_capture->lines.at(i).startsWith(QLatin1String(levelText(m_capture->levels.at(i)))));
    }

    void levelTexts()
    {
        QCOMPARE(levelText(InfoLevel), "INFO ");
        QCOMPARE(levelText(WarnLevel), "WARN ");
        QCOMPARE(levelText(OffLevel), "");
        // An unknown number falls back to the text of info, whereas off has an empty text.
        QCOMPARE(levelText(42), "INFO ");
        bool converted = false;
        QCOMPARE(levelFromLine(QStringLiteral("ERROR 2024"), &converted), ErrorLevel);
        QVERIFY(converted);
        // Matching depends on case. The flag is still true from the call before, so this also
        // shows that a failed match clears it.
        QCOMPARE(levelFromLine(QStringLiteral("error"), &converted), OffLevel);
        QVERIFY(!converted);
    }

    // Which backups exist before a rotation, and what each file holds after it.
    void rotation_data()
    {
        QTest::addColumn<int>("keptBackups");
        // Index 0 is the log and index n its backup .n. An empty text here means that the file is
        // not created. In the next column the first entry is only a placeholder, as rotation must
        // leave no log.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("no backups yet") << 2 << QStringList { "log" } << QStringList { "", "log", "<missing>" };
        QTest::newRow(".1 and .2 present") << 2 << QStringList { "log", "one", "two" }
                                           << QStringList { "", "log", "one" };
        // The log moves into the gap at .1, so nothing needs to push .2 out.
        QTest::newRow("only .2 present stays") << 2 << QStringList { "log", "", "two" }
                                               << QStringList { "", "log", "two" };
        QTest::newRow("only .1 present") << 2 << QStringList { "log", "one" } << QStringList { "", "log", "one" };
        // With no backups to keep, the log is removed and not renamed.
        QTest::newRow("no backups kept") << 0 << QStringList { "log" } << QStringList { "", "<missing>", "<missing>" };
    }
    void rotation()
    {
        QFETCH(int, keptBackups);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("CorvaneCast.txt"));
        for (int i = 0; i < before.size(); ++i) {
            if (!before.at(i).isEmpty())
                writeFile(i == 0 ? log : log + QLatin1Char('.') + QString::number(i), before.at(i).toUtf8());
        }
        SizeRotationStrategy strategy;
        strategy.setKeptBackups(keptBackups);
        strategy.setFileInfo(log, 0);
        strategy.rotateFiles();
        QVERIFY(!QFile::exists(log));
        for (int i = 1; i < after.size(); ++i)
            QCOMPARE(QString::fromUtf8(readFile(log + QLatin1Char('.') + QString::number(i))), after.at(i));
    }

    void keptBackupsCappedAtTen()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("CorvaneCast.txt"));
        writeFile(log, "log");
        for (int i = 1; i <= 10; ++i)
            writeFile(log + QLatin1Char('.') + QString::number(i), QByteArray::number(i));
        SizeRotationStrategy strategy;
        // Asking for 12 counts as 10: the old .10 drops out, 9 moves up into its place and no .11
        // appears.
        strategy.setKeptBackups(12);
        strategy.setFileInfo(log, 0);
        strategy.rotateFiles();
        QVERIFY(!QFile::exists(log + QStringLiteral(".11")));
        QCOMPARE(readFile(log + QStringLiteral(".10")), QByteArray("9"));
        QCOMPARE(readFile(log + QStringLiteral(".1")), QByteArray("log"));
    }

    // The real size: 10485760 bytes may be reached without a rotation; the line that
    // passes it rotates and starts the new file.
    void rotatesAtTenMebibytes()
    {
        const qint64 maxBytes = 10485760;
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("CorvaneCast.txt"));
        const QString line = QStringLiteral("INFO  2024-01-31 08:05:09.042 fill ");
        // The line has 35 characters, so the file starts at 10485725 bytes and the first write
        // brings the count to exactly 10485760.
        writeFile(log, QByteArray(int(maxBytes - line.size()), 'x'));
        writeFile(log + QStringLiteral(".1"), "older");
        {
            DestinationPtr file = createFileDestination(log, EnableLogRotation, maxBytes, 2);
            QVERIFY(file->isUsable());
            file->writeLine(line, InfoLevel); // count == maximum: no rotation
            QVERIFY(!QFile::exists(log + QStringLiteral(".2")));
            file->writeLine(QStringLiteral("next"), InfoLevel);
        }
        // The line end is left out of the count, which is why the file could grow one byte past
        // the maximum without rotating.
        QCOMPARE(QFileInfo(log + QStringLiteral(".1")).size(), maxBytes + 1); // plus the first line end
        QCOMPARE(readFile(log + QStringLiteral(".2")), QByteArray("older"));
        QCOMPARE(readFile(log), QByteArray("next\n"));
    }

    void fullFileRotatesOnFirstLine()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("CorvaneCast.txt"));
        writeFile(log, QByteArray(100, 'x'));
        // The bytes already on disk count from the start: 100 + 1 passes 100, so the rotation
        // comes before the line is written and .1 keeps its 100 bytes unchanged.
        DestinationPtr file = createFileDestination(log, EnableLogRotation, 100, 2);
        file->writeLine(QStringLiteral("a"), InfoLevel);
        QCOMPARE(QFileInfo(log + QStringLiteral(".1")).size(), qint64(100));
        // The destination still exists at this point, so the line must have reached the file by
        // the time writeLine returns.
        QCOMPARE(readFile(log), QByteArray("a\n"));
    }

    void unopenableFileLosesOnlyItsLines()
    {
        DestinationPtr file = createFileDestination(QStringLiteral("/nonexistent/dir/CorvaneCast.txt"),
                                                    EnableLogRotation, 100, 2);
        QVERIFY(!file->isUsable());
        // Attached although it is not usable: the log statement must still reach the capture that
        // init() attached.
        LogRouter::instance().attachDestination(file);
        QLOG_INFO() << "still here";
        LogRouter::instance().detachDestination(file);
        QCOMPARE(m_capture->lines.size(), 1);
    }

private:
    // Shared with the router while attached; cleanup() needs this same pointer to detach it.
    std::shared_ptr<CaptureDestination> m_capture;
};

// The exit code comes from qExec and is nonzero when a test fails.
int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestQsLog test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_qslog.moc"
