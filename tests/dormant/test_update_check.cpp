/*
 * Drives the update check from the posted form to the opened installer, against HTTP services on
 * loopback. UpdateManager posts the form and sorts the answer into newest, network error, offer or
 * silence for a skipped version; an offer hides the parent window and shows a dialog whose buttons
 * ignore, cancel or download. A downloaded package is opened only if its MD5 digest matches the
 * answer. The skip version is stored outside the manager, so init resets it before each test.
 * Signal spies and log captures have to be in place before a check starts, as some outcomes come
 * at once.
 */
#include "HardInfoManager.h"
#include "LogCapture.h"
#include "SkipVersion.h"
#include "TestEnv.h"
#include "UpdateManager.h"
#include "UpdateMessageDialog.h"
#include "UpdateProgressDialog.h"
#include "UpdateProtocol.h"
#include "UpdateService.h"
#include "VersionUpdate.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Two loopback addresses let two services listen on the same port at once. The package address in
// answers_data repeats the first one and the port as text.
const QHostAddress kServiceAddress(QStringLiteral("127.0.0.2"));
const QHostAddress kSecondServiceAddress(QStringLiteral("127.0.0.3"));
constexpr quint16 kServicePort = 8080;

// Gives the same bytes on each call, so the served package, its digest and the installed file can
// be compared without keeping a copy.
QByteArray packageBytes()
{
    QByteArray bytes(20000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 97) & 0xff);
    return bytes;
}

QByteArray md5Hex(const QByteArray &bytes)
{
    // toHex gives lower-case letters; a test that needs the other case converts the result.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Stands in for the desktop's opener of local files.
class FileOpener : public QObject {
    Q_OBJECT
public:
    // The handler is global to the process and is called by its slot name, so the class needs
    // Q_OBJECT and the name must match openFile. It has to be removed before the object goes, or
    // Qt would keep a handler that no longer exists.
    FileOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openFile"); }
    ~FileOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void openFile(const QUrl &url) { opened.append(url); }
};

// The outcome signals of one manager.
struct Outcomes {
    // Build this before checkUpdate, which can emit networkError before it returns.
    explicit Outcomes(UpdateManager *manager)
        : newest(manager, &UpdateManager::EventAlreadyNewestVersion)
        , networkError(manager, &UpdateManager::sinnalNetworkError)
        , newVersion(manager, &UpdateManager::signalNewVersion)
    {
    }
    // Compared with a single count, this shows that no other outcome came along with the expected
    // one.
    int total() const { return newest.count() + networkError.count() + newVersion.count(); }
    QSignalSpy newest, networkError, newVersion;
};

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void init()
    {
        // The value outlives the manager: ignoreAndCancel leaves 120 behind, and the next test
        // would find its offer skipped.
        writeSkipVersion(0);
        m_service = std::make_unique<UpdateService>(kServiceAddress, kServicePort);
        m_service->setPackage(packageBytes());
        QVERIFY(m_service->listen());
        m_parent = std::make_unique<QWidget>();
        // The window has to be visible at first, or hiding it for an offer could not be observed.
        m_parent->show();
        m_manager = std::make_unique<UpdateManager>(m_parent.get());
    }

    void cleanup()
    {
        // The manager holds a pointer to the window and talks to the service, so it goes before
        // both.
        m_manager.reset();
        m_parent.reset();
        m_service.reset();
    }

    void formBody_data()
    {
        QTest::addColumn<QString>("appKey");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QByteArray>("body");
        // The colons of the MAC address are removed and its letters turned to upper case, while a
        // text such as UNKNOWN MAC is escaped as it stands.
        QTest::newRow("plain") << "k3y" << "120" << "00:1a:2b:3c:4d:5e"
                               << QByteArray("app_key=k3y&version_code=120&mac_address=001A2B3C4D5E");
        QTest::newRow("no MAC") << "k3y" << "7" << "UNKNOWN MAC"
                                << QByteArray("app_key=k3y&version_code=7&mac_address=UNKNOWN%20MAC");
        // A blank becomes %20, not +, and each of the two Chinese characters becomes three escaped
        // UTF-8 bytes.
        QTest::newRow("blank and non-ASCII") << "a b" << "版本1" << "AA:BB:CC:DD:EE:FF"
                                             << QByteArray("app_key=a%20b&version_code=%E7%89%88%E6%9C%AC1"
                                                           "&mac_address=AABBCCDDEEFF");
        // Left as they are, & and = in the key would be read as the start of another field.
        QTest::newRow("delimiters in a value") << "a&b=c#" << "1" << "00:00:00:00:00:01"
                                               << QByteArray("app_key=a%26b%3Dc%23&version_code=1"
                                                             "&mac_address=000000000001");
    }
    void formBody()
    {
        QFETCH(QString, appKey);
        QFETCH(QString, version);
        QFETCH(QString, mac);
        QFETCH(QByteArray, body);
        QCOMPARE(updateCheckForm(appKey, version, mac), body);
    }

    // The check on the wire: a form POST of exactly those bytes, with this machine's address.
    void checkPostsTheForm()
    {
        m_service->setCheckAnswer("{\"code\":1}");
        Outcomes outcomes(m_manager.get());
        // The second and last arguments, Sender and 1.2.0, do not appear in the body; the form
        // takes the key, the version code and the MAC address.
        m_manager->checkUpdate(QStringLiteral("k3y"), QStringLiteral("Sender"), m_service->checkUrl(),
            QStringLiteral("120"), QStringLiteral("1.2.0"));
        QVERIFY(waitUntil([&] { return outcomes.total() > 0; }, kWaitMs));
        QCOMPARE(m_service->requests().size(), 1);
        const UpdateService::Request &request = m_service->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/check"));
        QCOMPARE(request.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body,
            updateCheckForm(QStringLiteral("k3y"), QStringLiteral("120"), HardInfoManager().getMacAddress()));
        // Spells the fields out, since the comparison above would also pass if updateCheckForm
        // itself built them wrongly.
        QVERIFY(request.body.startsWith("app_key=k3y&version_code=120&mac_address="));
    }

    // How each answer ends the check: "newest", "offer", "error" or "nothing".
    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("skipVersion");
        QTest::addColumn<QString>("outcome");
        // The blanks around the package address are deliberate: the offer must come out with the
        // trimmed one.
        const QByteArray tail = ",\"packageUrl\":\" http://127.0.0.2:8080/package.exe \",\"md5Code\":\"abc\"}";
        QTest::newRow("version as text") << "{\"code\":0,\"needUpdate\":true,\"versionCode\":\"120\"" + tail << 0
                                         << "offer";
        // A version counts only as JSON text; a number reads as 0. That equals the skip version 0
        // in this row, so nothing is offered, while the next row skips 5 and gets its offer.
        QTest::newRow("version as number reads 0, the skip version")
            << "{\"code\":0,\"needUpdate\":true,\"versionCode\":120" + tail << 0 << "nothing";
        QTest::newRow("version as number, another skip version")
            << "{\"code\":0,\"needUpdate\":true,\"versionCode\":120" + tail << 5 << "offer";
        // A code given as text and a missing code both pass as 0 here. The check for needUpdate is
        // stricter: it has to be the JSON value true, and the text "true" means no update.
        QTest::newRow("code as text 0") << "{\"code\":\"0\",\"needUpdate\":true,\"versionCode\":\"120\"" + tail << 0
                                        << "offer";
        QTest::newRow("no code") << "{\"needUpdate\":true,\"versionCode\":\"121\"" + tail << 0 << "offer";
        QTest::newRow("code 1") << "{\"code\":1,\"needUpdate\":true,\"versionCode\":\"120\"" + tail << 0 << "newest";
        QTest::newRow("needUpdate as text") << "{\"code\":0,\"needUpdate\":\"true\",\"versionCode\":\"120\"" + tail
                                            << 0 << "newest";
        QTest::newRow("needUpdate false") << "{\"code\":0,\"needUpdate\":false,\"versionCode\":\"120\"" + tail << 0
                                          << "newest";
        QTest::newRow("skipped version") << "{\"code\":0,\"needUpdate\":true,\"versionCode\":\"120\"" + tail << 120
                                         << "nothing";
        // An answer that is not a JSON object counts as a network error, even if it arrived whole
        // or is a valid array.
        QTest::newRow("no JSON") << QByteArray("<html>busy</html>") << 0 << "error";
        QTest::newRow("JSON but no object") << QByteArray("[1,2]") << 0 << "error";
        QTest::newRow("empty") << QByteArray() << 0 << "error";
    }
    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, skipVersion);
        QFETCH(QString, outcome);
        writeSkipVersion(skipVersion);
        m_service->setCheckAnswer(answer);
        LogCapture log;
        Outcomes outcomes(m_manager.get());
        m_manager->checkUpdate(QStringLiteral("k3y"), QString(), m_service->checkUrl(), QStringLiteral("100"), QString());
        // A skipped version emits none of the three signals, so its log line is the sign that the
        // answer has been read.
        if (outcome == QLatin1String("nothing"))
            QVERIFY(log.waitFor(QStringLiteral("this is skip version"), kWaitMs));
        else
            QVERIFY(waitUntil([&] { return outcomes.total() > 0; }, kWaitMs));
        QTest::qWait(100); // nothing more follows
        QCOMPARE(outcomes.newest.count(), outcome == QLatin1String("newest") ? 1 : 0);
        QCOMPARE(outcomes.networkError.count(), outcome == QLatin1String("error") ? 1 : 0);
        QCOMPARE(outcomes.newVersion.count(), outcome == QLatin1String("offer") ? 1 : 0);
        QCOMPARE(m_manager->offerDialog()->isVisible(), outcome == QLatin1String("offer"));
        // The window is hidden for an offer only; the other outcomes leave it as it was.
        QCOMPARE(m_parent->isVisible(), outcome != QLatin1String("offer"));
        if (outcome == QLatin1String("offer")) {
            QCOMPARE(*m_manager->versionUpdater()->packageLocation(), QUrl(QStringLiteral("http://127.0.0.2:8080/package.exe")));
            QVERIFY(!m_manager->offerDialog()->findChild<QPushButton *>(QStringLiteral("BtnIgnore"))->isVisible());
        }
        if (outcome == QLatin1String("error"))
            QCOMPARE(log.count(QStringLiteral("version check failed")), 1);
    }

    void offerShowsDecodedNotes_data()
    {
        QTest::addColumn<QString>("updateInfo");
        QTest::addColumn<QString>("shown");
        // Notes arrive percent-encoded. In the next row %25 is decoded to a percent sign, while
        // %zz and the lone sign at the end are no escapes and stay.
        QTest::newRow("UTF-8 escapes") << "Fix%20for%20%E5%9B%BE" << QStringLiteral("Fix for 图");
        QTest::newRow("broken escapes kept") << "100%25 and %zz and 5%" << "100% and %zz and 5%";
        // Decoding gives HTML, which the text field renders, so the plain text holds no tags.
        QTest::newRow("rich text") << "%3Cb%3EBold%3C%2Fb%3E" << "Bold";
    }
    void offerShowsDecodedNotes()
    {
        QFETCH(QString, updateInfo);
        QFETCH(QString, shown);
        UpdateMessageDialog dialog(nullptr);
        QJsonObject answer { { "code", 0 }, { "needUpdate", true }, { "versionCode", "130" }, { "updateInfo", updateInfo } };
        // The slot is called directly, without a manager or a request. Version 130 differs from
        // the skip version 0 set in init, so the dialog opens.
        dialog.Slot_EventNewVersion(QJsonDocument(answer).toJson());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.offeredVersionCode(), 130);
        QCOMPARE(dialog.findChild<QTextEdit *>(QStringLiteral("updateContentLable"))->toPlainText(), shown);
    }

    // Ignore stores the version; the next answer for it is not offered. Cancel shows the
    // hidden window again, as Ignore does.
    void ignoreAndCancel()
    {
        m_service->setCheckAnswer("{\"code\":0,\"needUpdate\":true,\"versionCode\":\"120\"}");
        Outcomes outcomes(m_manager.get());
        m_manager->checkUpdate(QStringLiteral("k"), QString(), m_service->checkUrl(), QStringLiteral("1"), QString());
        QVERIFY(outcomes.newVersion.wait(kWaitMs));
        QVERIFY(!m_parent->isVisible());
        // Cancel closes the offer but stores nothing, so the same version is offered again by the
        // second check.
        m_manager->offerDialog()->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
        QVERIFY(m_parent->isVisible());
        QVERIFY(!m_manager->offerDialog()->isVisible());
        QCOMPARE(readSkipVersion(), 0);

        m_manager->checkUpdate(QStringLiteral("k"), QString(), m_service->checkUrl(), QStringLiteral("1"), QString());
        QVERIFY(outcomes.newVersion.wait(kWaitMs));
        // This button is hidden during an offer, as the answers test shows; click() works on a
        // hidden button as long as it is enabled.
        m_manager->offerDialog()->findChild<QPushButton *>(QStringLiteral("BtnIgnore"))->click();
        QVERIFY(m_parent->isVisible());
        QCOMPARE(readSkipVersion(), 120);

        LogCapture log;
        m_manager->checkUpdate(QStringLiteral("k"), QString(), m_service->checkUrl(), QStringLiteral("1"), QString());
        QVERIFY(log.waitFor(QStringLiteral("this is skip version"), kWaitMs));
        // Two offers in three checks, and the total shows that the skipped one was not reported as
        // newest or as an error either.
        QCOMPARE(outcomes.newVersion.count(), 2);
        QCOMPARE(outcomes.total(), 2);
    }

    // No answer within 12 s: the check is aborted and reported as a network error only.
    void timeoutReportsOnlyTheError()
    {
        m_service->setCheckSilent(true);
        LogCapture log;
        Outcomes outcomes(m_manager.get());
        m_manager->checkUpdate(QStringLiteral("k"), QString(), m_service->checkUrl(), QStringLiteral("1"), QString());
        // The wait has to outlast the timeout itself, with kWaitMs on top for the abort to be
        // reported.
        QVERIFY(waitUntil([&] { return outcomes.total() > 0; }, UpdateManager::kCheckTimeoutMs + kWaitMs));
        QTest::qWait(100);
        QCOMPARE(outcomes.networkError.count(), 1);
        QCOMPARE(outcomes.newest.count(), 0);
        QCOMPARE(log.count(QStringLiteral("check timeout")), 1);
        // 5 is QNetworkReply::OperationCanceledError, the result of the abort. The timer and the
        // ended request both notice the failure, yet just one network error may come out.
        QCOMPARE(log.count(QStringLiteral("update request errorCode is 5")), 1);
    }

    // A second check abandons the pending one: only the second answer is read, once.
    void secondCheckAbandonsTheFirst()
    {
        m_service->setCheckSilent(true);
        UpdateService second(kSecondServiceAddress, kServicePort);
        second.setCheckAnswer("{\"code\":1}");
        QVERIFY(second.listen());
        Outcomes outcomes(m_manager.get());
        // Makes sure the first request has reached its service before the second check starts;
        // otherwise there might be nothing pending to abandon.
        QSignalSpy firstAsked(m_service.get(), &UpdateService::requestReceived);
        m_manager->checkUpdate(QStringLiteral("k"), QString(), m_service->checkUrl(), QStringLiteral("1"), QString());
        QVERIFY(firstAsked.wait(kWaitMs));
        m_manager->checkUpdate(QStringLiteral("k"), QString(), second.checkUrl(), QStringLiteral("1"), QString());
        QVERIFY(outcomes.newest.wait(kWaitMs));
        // Leaves time for a late report of the abandoned request, which would raise the total to
        // 2.
        QTest::qWait(300);
        QCOMPARE(outcomes.newest.count(), 1);
        QCOMPARE(outcomes.total(), 1);
    }

    void refusesPlainHttpElsewhere_data()
    {
        QTest::addColumn<QString>("url");
        // Plain http is accepted for loopback, as the other tests rely on, but not for a host name
        // or a LAN address. An address without a scheme is refused as well.
        QTest::newRow("http to a host name") << "http://updates.example.com/check";
        QTest::newRow("http to a LAN address") << "http://10.1.2.3/check";
        QTest::newRow("no scheme") << "127.0.0.2/check";
    }
    void refusesPlainHttpElsewhere()
    {
        QFETCH(QString, url);
        Outcomes outcomes(m_manager.get());
        m_manager->checkUpdate(QStringLiteral("k"), QString(), url, QStringLiteral("1"), QString());
        // Checked without a wait: the refusal is reported before checkUpdate returns.
        QCOMPARE(outcomes.networkError.count(), 1);
        QCOMPARE(outcomes.total(), 1);
        QTest::qWait(100);
        QVERIFY(m_service->requests().isEmpty());
    }

    // Upgrade downloads the package; a file whose digest matches (in any letter case) is
    // opened and the application ends with 0.
    void upgradeInstallsAMatchingPackage()
    {
        // The served digest is in upper case while md5Hex gives lower case, which covers the
        // comparison in any letter case.
        offerPackage(md5Hex(packageBytes()).toUpper());
        FileOpener opener;
        // The click has to happen inside exec(), because an exit requested before the event loop
        // runs has no effect. The timer fires once the loop has started.
        QTimer::singleShot(0, this, [this] {
            m_manager->offerDialog()->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        });
        QTimer guard; // ends a loop that nothing else ends
        guard.setSingleShot(true);
        // The code 99 tells a run that was cut off from the regular end with 0.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(kWaitMs);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY(opener.opened.first().isLocalFile());
        // Reads the file the opener was given, which shows that the whole package was on disk when
        // it was opened.
        QFile installer(opener.opened.first().toLocalFile());
        QVERIFY(installer.open(QIODevice::ReadOnly));
        QCOMPARE(installer.readAll(), packageBytes());
        QVERIFY(!m_parent->isVisible());
    }

    // A digest that differs from the file by one byte: nothing is opened.
    void mismatchedPackageIsNeverOpened()
    {
        QByteArray other = packageBytes();
        // Flips the lowest bit of one byte, so the announced digest belongs to other content of
        // the same length than the package served.
        other[12345] = char(other[12345] ^ 1);
        offerPackage(md5Hex(other));
        // Installed although no call is expected, so that a wrong one is recorded here instead of
        // starting something on the desktop.
        FileOpener opener;
        QSignalSpy failed(m_manager->versionUpdater(), &VersionUpdate::EventCheckingFileFailed);
        m_manager->offerDialog()->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        QVERIFY(failed.wait(kWaitMs));
        QTest::qWait(100);
        QVERIFY(opener.opened.isEmpty());
        // Both sides go through tr(), so the comparison does not depend on the language in use.
        QCOMPARE(m_manager->downloadDialog()->findChild<QLabel *>(QStringLiteral("progressLable"))->text(),
            UpdateProgressDialog::tr("CheckingFileFailed"));
    }

private:
    // Brings the manager to a shown offer for the served package with the given digest, ready for
    // a click on BtnOk. As it is no slot, Qt Test does not run it as a test.
    void offerPackage(const QByteArray &md5)
    {
        // The parts are joined without JSON escaping, which works because a hex digest and this
        // address contain no quotes or backslashes.
        m_service->setCheckAnswer("{\"code\":0,\"needUpdate\":true,\"versionCode\":\"120\",\"packageUrl\":\""
            + m_service->packageUrl().toUtf8() + "\",\"md5Code\":\"" + md5 + "\"}");
        Outcomes outcomes(m_manager.get());
        m_manager->checkUpdate(QStringLiteral("k"), QString(), m_service->checkUrl(), QStringLiteral("1"), QString());
        QVERIFY(outcomes.newVersion.wait(kWaitMs));
    }

    // Members are destroyed in reverse order, so the manager would go first here too, as in
    // cleanup.
    std::unique_ptr<UpdateService> m_service;
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<UpdateManager> m_manager;
};

// Dialogs and windows need a full QApplication. The moc include below covers both classes with
// Q_OBJECT, FileOpener and the test itself.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
