/*
 * Runs DownloadManager against an UpdateService that each case starts afresh on a loopback
 * address, so every transfer is a real HTTP exchange with scripted answers. A case sets how the
 * service behaves, attaches Reports to the manager's signals and starts the download. It then
 * compares the signals, the files left on disk and the requests the service recorded. The order
 * matters: the service is scripted and the spies are attached before download(), while a leftover
 * file can be planted only after it, once the target name is known. The last cases leave the
 * network aside and check UpdateProgressDialog alone.
 */
#include "DownloadManager.h"
#include "DownloadManagerHTTP.h"
#include "LogCapture.h"
#include "TestEnv.h"
#include "UpdateProgressDialog.h"
#include "UpdateService.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QHostAddress kServiceAddress(QStringLiteral("127.0.0.2"));
constexpr quint16 kServicePort = 8080;
// The rows below depend on this size: 3000 and the hold point 4096 lie inside the package, 12000
// lies beyond it.
constexpr int kPackageBytes = 10000;

// The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte 256 is
// (33536 + 1) & 0xff = 1. A piece written 256 bytes off therefore fails the comparison.
QByteArray packageBytes()
{
    QByteArray bytes(kPackageBytes, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + i / 251) & 0xff);
    return bytes;
}

// A file that is missing or cannot be opened reads as empty, so comparing with an empty array does
// not prove that the file exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders as well, which failedRenameAnnouncesNoFile uses to turn the target
// path itself into a folder. A failed QVERIFY here marks the test as failed but returns only from
// this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What a transfer reported, in order.
struct Reports {
    // The spies record from construction on, so this must exist before download() is called: a
    // refused address is reported before that call returns.
    explicit Reports(DownloadManager *manager)
        : start(manager, &DownloadManager::EventDownloadStart)
        , finish(manager, &DownloadManager::EventDownloadFinish)
        , progress(manager, &DownloadManager::EventDownloadProgress)
        , error(manager, &DownloadManager::EventDownloadError)
    {
    }
    // Either outcome ends the wait, so callers check afterwards which one came. The counts are
    // never reset: once a transfer has ended, later calls succeed at once.
    bool waitForEnd() { return waitUntil([this] { return finish.count() + error.count() > 0; }, kWaitMs); }
    QSignalSpy start, finish, progress, error;
};

} // namespace

class TestUpdateDownload : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        // The size texts expected below group thousands with a comma and use a decimal point, as
        // in "1,024.00 KB". A fixed locale keeps them independent of the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Runs before every data row, not just once per test function, so no script setting or
    // recorded request carries over from one row to the next.
    void init()
    {
        // File names carry the start time in seconds: each case starts on an empty folder.
        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).removeRecursively();
        m_service = std::make_unique<UpdateService>(kServiceAddress, kServicePort);
        m_service->setPackage(packageBytes());
        QVERIFY(m_service->listen());
    }

    // The service has to be gone before the next init(), which builds its successor on the same
    // fixed port.
    void cleanup() { m_service.reset(); }

    // The HEAD answer decides whether a leftover ".part" file is continued: the GET asks for
    // the bytes it lacks, and the finished file is the package whatever the leftover held.
    void resumesLeftoverPart_data()
    {
        QTest::addColumn<QByteArray>("acceptRanges");
        QTest::addColumn<int>("leftoverBytes"); // -1: none
        QTest::addColumn<QByteArray>("range"); // empty: no Range header
        QTest::addColumn<qlonglong>("firstReceivedAtLeast");
        QTest::newRow("no leftover") << QByteArray("bytes") << -1 << QByteArray("bytes=0-") << 0LL;
        // The capital letter checks that the unit name is matched without regard to case. The
        // progress counts must include the 3000 bytes already on disk.
        QTest::newRow("3000 continued, Bytes") << QByteArray("Bytes") << 3000 << QByteArray("bytes=3000-") << 3000LL;
        // Continuing would mean asking for bytes=10000-, but the last byte of the package is
        // number 9999, so the download begins again at 0.
        QTest::newRow("whole file started again") << QByteArray("bytes") << kPackageBytes << QByteArray("bytes=0-")
                                                  << 0LL;
        QTest::newRow("larger than the file") << QByteArray("bytes") << 12000 << QByteArray("bytes=0-") << 0LL;
        // Without ranges the answer is the whole package; appended to the leftover it would make a
        // file of 13000 bytes.
        QTest::newRow("no ranges, leftover dropped") << QByteArray() << 3000 << QByteArray() << 0LL;
        QTest::newRow("ranges none") << QByteArray("none") << 3000 << QByteArray() << 0LL;
    }
    void resumesLeftoverPart()
    {
        QFETCH(QByteArray, acceptRanges);
        QFETCH(int, leftoverBytes);
        QFETCH(QByteArray, range);
        QFETCH(qlonglong, firstReceivedAtLeast);
        m_service->setAcceptRanges(acceptRanges);
        DownloadManager manager(nullptr);
        Reports reports(&manager);
        // The leftover can be written after this call because nothing before waitForEnd() runs the
        // event loop, so the HEAD answer has not been handled yet.
        manager.download(QUrl(m_service->packageUrl()));
        const QString target = manager.currentTransfer()->targetFilePath();
        QVERIFY(target.contains(QRegularExpression(QStringLiteral("/OxbelReceiver_\\d{14}\\.exe$"))));
        // The package is doubled to 20000 bytes so that the 12000-byte row can be cut from it; for
        // 3000 and 10000 the cut is a true prefix.
        if (leftoverBytes >= 0) {
            // Leftover of an earlier run: the right prefix, or too long a file.
            writeFile(target + QStringLiteral(".part"), QByteArray(packageBytes() + packageBytes()).left(leftoverBytes));
        }

        QVERIFY(reports.waitForEnd());
        QCOMPARE(reports.error.count(), 0);
        QCOMPARE(reports.finish.count(), 1);
        QCOMPARE(reports.finish.first().at(0).toString(), target);
        QCOMPARE(fileBytes(target), packageBytes());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));

        const auto gets = m_service->requestsFor("GET");
        QCOMPARE(gets.size(), 1);
        QCOMPARE(gets.first().header("range"), range);
        QCOMPARE(m_service->requestsFor("HEAD").size(), 1);
        QVERIFY(!reports.progress.isEmpty());
        QVERIFY(reports.progress.first().at(0).toLongLong() >= firstReceivedAtLeast);
        // The totals describe the file, not the request: in the continued row the GET brings only
        // 7000 bytes, yet the last report must read 10000 of 10000.
        QCOMPARE(reports.progress.last().at(0).toLongLong(), qlonglong(kPackageBytes));
        QCOMPARE(reports.progress.last().at(1).toLongLong(), qlonglong(kPackageBytes));
    }

    // Paused after 4096 bytes: with ranges the resumed GET asks for the rest and the file
    // keeps its head; without, the ".part" file is emptied and everything comes again.
    void pausesAndResumes_data()
    {
        QTest::addColumn<QByteArray>("acceptRanges");
        QTest::addColumn<QByteArray>("resumedRange");
        QTest::newRow("ranges") << QByteArray("bytes") << QByteArray("bytes=4096-");
        QTest::newRow("no ranges") << QByteArray() << QByteArray();
    }
    void pausesAndResumes()
    {
        QFETCH(QByteArray, acceptRanges);
        QFETCH(QByteArray, resumedRange);
        m_service->setAcceptRanges(acceptRanges);
        // The service stops sending at this point, which gives pause() a known position instead of
        // a race with the transfer.
        m_service->setHoldAt(4096);
        DownloadManager manager(nullptr);
        Reports reports(&manager);
        manager.download(QUrl(m_service->packageUrl()));
        const QString target = manager.currentTransfer()->targetFilePath();
        // Waits for the size on disk rather than for a progress report, since the resumed range is
        // derived from the file. Each poll builds a new QFileInfo, so no cached size is read.
        QVERIFY(waitUntil([&] { return QFileInfo(target + QStringLiteral(".part")).size() == 4096; }, kWaitMs));

        manager.pause();
        QCOMPARE(fileBytes(target + QStringLiteral(".part")), packageBytes().left(4096));
        manager.resume();
        // One start from download() and one from resume(), checked without waiting because
        // resume() reports it before returning.
        QCOMPARE(reports.start.count(), 2);
        QVERIFY(reports.waitForEnd());
        QCOMPARE(reports.error.count(), 0);
        QCOMPARE(fileBytes(target), packageBytes());
        const auto gets = m_service->requestsFor("GET");
        QCOMPARE(gets.size(), 2);
        QCOMPARE(gets.last().header("range"), resumedRange);
    }

    // A transfer that fails reports the error and announces no file. The ".part" file keeps
    // only package bytes, since its size is where a resumed transfer goes on from: what it
    // held before and what arrived, never the page of an error answer.
    void failedTransferAnnouncesNoFile_data()
    {
        // Status 0 is this table's mark for a connection closed midway instead of an error answer;
        // keptBytes then also serves as the hold point.
        QTest::addColumn<int>("getStatus");
        QTest::addColumn<int>("leftoverBytes");
        QTest::addColumn<int>("keptBytes");
        QTest::newRow("404") << 404 << 0 << 0;
        QTest::newRow("500") << 500 << 0 << 0;
        QTest::newRow("500 after 3000 bytes") << 500 << 3000 << 3000;
        QTest::newRow("connection closed after 4096 bytes") << 0 << 0 << 4096;
    }
    void failedTransferAnnouncesNoFile()
    {
        QFETCH(int, getStatus);
        QFETCH(int, leftoverBytes);
        QFETCH(int, keptBytes);
        const bool closeEarly = getStatus == 0;
        // This page is 48 bytes long, so writing it to the ".part" file would show: the 3000-byte
        // row would end at 3048.
        m_service->setGetStatus(getStatus, "<html><body><h1>Server error</h1></body></html>\n");
        if (closeEarly)
            m_service->setHoldAt(keptBytes);
        LogCapture log;
        DownloadManager manager(nullptr);
        Reports reports(&manager);
        manager.download(QUrl(m_service->packageUrl()));
        const QString target = manager.currentTransfer()->targetFilePath();
        if (leftoverBytes > 0)
            writeFile(target + QStringLiteral(".part"), packageBytes().left(leftoverBytes));
        // The connection is closed only once the held bytes are on disk; closing earlier would
        // make the kept size depend on timing.
        if (closeEarly) {
            QVERIFY(
                waitUntil([&] { return QFileInfo(target + QStringLiteral(".part")).size() == keptBytes; }, kWaitMs));
            m_service->closeConnections();
        }
        // Waits for the end of the transfer's own handling, not for the first error signal,
        // because the file checks below need the ".part" file in its final state.
        QVERIFY(log.waitFor(QStringLiteral("DownloadManagerHTTP::finished incomplete"), kWaitMs));
        QVERIFY(reports.error.count() > 0);
        QCOMPARE(reports.finish.count(), 0);
        QVERIFY(!QFileInfo::exists(target));
        // In the rows that keep 0 bytes, an absent ".part" file and an empty one both pass.
        QCOMPARE(QFileInfo(target + QStringLiteral(".part")).size(), qint64(keptBytes));
        QCOMPARE(fileBytes(target + QStringLiteral(".part")), packageBytes().left(keptBytes));
    }

    // The transfer itself goes through; what fails is the last step, giving the ".part" file its
    // final name. That must yield one error and no finish.
    void failedRenameAnnouncesNoFile()
    {
        DownloadManager manager(nullptr);
        Reports reports(&manager);
        manager.download(QUrl(m_service->packageUrl()));
        const QString target = manager.currentTransfer()->targetFilePath();
        // A folder that cannot be removed stands where the installer should go.
        writeFile(target + QStringLiteral("/keep"), "x");
        QVERIFY(reports.waitForEnd());
        QCOMPARE(reports.finish.count(), 0);
        QCOMPARE(reports.error.count(), 1);
        QVERIFY(QFileInfo(target).isDir());
    }

    // A server that names no length: the totals say so until the end, when the whole is known.
    void unknownLength()
    {
        m_service->setSendLengths(false);
        m_service->setAcceptRanges(QByteArray());
        DownloadManager manager(nullptr);
        Reports reports(&manager);
        manager.download(QUrl(m_service->packageUrl()));
        const QString target = manager.currentTransfer()->targetFilePath();
        QVERIFY(reports.waitForEnd());
        QCOMPARE(reports.finish.count(), 1);
        QCOMPARE(fileBytes(target), packageBytes());
        for (const auto &report : qAsConst(reports.progress)) {
            const qlonglong total = report.at(1).toLongLong();
            // Reports of (4096, -1) and (10000, 10000) pass; (4096, 10000) would fail, since the
            // service never named that total.
            QVERIFY(total < 0 || total == report.at(0).toLongLong());
        }
    }

    void refusesPlainHttpElsewhere_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("http to a host name") << "http://updates.example.com/package.exe";
        QTest::newRow("http to a LAN address") << "http://192.168.1.20/package.exe";
        // Uses the service's own address, so here it is the scheme that has to cause the refusal.
        QTest::newRow("ftp") << "ftp://127.0.0.2/package.exe";
        QTest::newRow("empty") << "";
    }
    void refusesPlainHttpElsewhere()
    {
        QFETCH(QString, url);
        DownloadManager manager(nullptr);
        Reports reports(&manager);
        manager.download(QUrl(url));
        QCOMPARE(reports.error.count(), 1);
        // The error is already in; this pause gives a transfer begun in spite of it time to show
        // up as a finish or a request.
        QTest::qWait(100);
        QCOMPARE(reports.finish.count(), 0);
        QVERIFY(m_service->requests().isEmpty());
    }

    void formatSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 Bytes";
        QTest::newRow("1023") << qint64(1023) << "1,023 Bytes";
        QTest::newRow("1024") << qint64(1024) << "1.00 KB";
        // The unit is chosen before rounding: 1048575 / 1024 is 1023.999, still below the step to
        // MB, and two decimals turn it into 1,024.00.
        QTest::newRow("1048575") << qint64(1048575) << "1,024.00 KB";
        QTest::newRow("1572864") << qint64(1572864) << "1.50 MB";
        QTest::newRow("5 GiB") << qint64(5) * 1024 * 1024 * 1024 << "5.00 GB";
        QTest::newRow("1024 GiB stays in GB") << qint64(1024) * 1024 * 1024 * 1024 << "1,024.00 GB";
    }
    void formatSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(UpdateProgressDialog::formatSize(bytes), text);
    }

    // Counts above 2 GiB stay exact in the label and the bar.
    void dialogShowsLargeCounts()
    {
        UpdateProgressDialog dialog(nullptr);
        dialog.EventDownloadStart();
        // The cast makes the whole product 64-bit. Half of it, 3221225472, is already more than a
        // 32-bit int can hold.
        const qint64 total = qint64(6) * 1024 * 1024 * 1024;
        dialog.EventDownloadProgress(total / 2, total);
        QCOMPARE(dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), 50);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("progressLable"))->text(),
            QStringLiteral("Updating(3.00 GB/6.00 GB)"));
        // No length to measure against (none given, or 0): a busy bar, the count alone.
        auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        // 10000 / 1024 is 9.766, shown as 9.77. A maximum of 0, with the minimum also 0, is how
        // QProgressBar shows a busy bar.
        dialog.EventDownloadProgress(10000, -1);
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("progressLable"))->text(), QStringLiteral("Updating(9.77 KB)"));
        dialog.EventDownloadProgress(0, 0);
        QCOMPARE(bar->maximum(), 0);
        // A known total after an unknown one must bring back the percent range: 5 of 10 is 50 of
        // 100.
        dialog.EventDownloadProgress(5, 10);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 50);
    }

    void cancelEndsTheApplication()
    {
        UpdateProgressDialog dialog(nullptr);
        dialog.EventDownloadStart();
        QVERIFY(dialog.isVisible());
        // The click is queued before exec() because exec() blocks; it fires once the loop is
        // running.
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            box->button(QDialogButtonBox::Cancel)->click();
        });
        QTimer guard; // ends a loop that nothing else ends
        guard.setSingleShot(true);
        // The code 99 tells a timeout from the 0 that Cancel must produce.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(kWaitMs);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!dialog.isVisible());
    }

private:
    std::unique_ptr<UpdateService> m_service;
};

QTEST_MAIN(TestUpdateDownload)
#include "test_update_download.moc"
