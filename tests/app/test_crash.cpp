/*
 * Each child test starts crash_child in a chosen mode through crashChild, then reads back what the
 * crash left on disk with dumps() and crashLog(). init() clears those leftovers and the stored
 * endpoint first, because both helpers look at whole folders and would otherwise see an earlier
 * test's files. The two posting tests also run a small HTTP server in this process and parse what
 * arrives with HttpRequest. The last of them needs no child: it calls CrashInfor directly, which
 * lets it send twice from one object.
 */
#include "CrashDump.h"
#include "CrashInfor.h"
#include "DataFolder.h"
#include "FeedDevice.h"
#include "HttpRequest.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QDir>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>
#include <memory>

// Crashes a child process and looks at what it leaves: the dump in the data folder, the
// crash log in the documents folder and, with an endpoint set, the posted report.
class TestCrash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy can record the second argument of finished() in crashChild only if the
        // meta-type system knows this type.
        qRegisterMetaType<QProcess::ExitStatus>();
        QVERIFY(corvane::ensureDataFolder());
    }
    void init()
    {
        // The log test expects exactly one dump in the folder, so a leftover would make its count
        // fail.
        for (const QString &dump : dumps())
            QFile::remove(dump);
        QDir(logFolder()).removeRecursively();
        // Settings outlive a test, so this takes back the endpoint that reportIsPosted stores.
        saveSetting(QStringLiteral("crash_report_host"), QString());
    }

    void crashLeavesDumpAndLog_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("innermost");
        // innermost is the expected start of the first stack line. The abort row leaves it empty,
        // which skips that check, since abort() raises its signal inside the C library and not in
        // a function of the child.
        QTest::newRow("bad pointer") << "segv" << int(SIGSEGV) << "crashHere(int)():[crash_child](File:";
        QTest::newRow("abort") << "abort" << int(SIGABRT) << "";
        QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV) << "overflow(int)():[crash_child](File:";
    }
    void crashLeavesDumpAndLog()
    {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(QString, innermost);
        crashChild(mode, signal);

        QCOMPARE(dumps().size(), 1);
        QVERIFY(QFileInfo(dumps().first()).fileName().contains(
            QRegularExpression(QStringLiteral("^Corvane Cast_\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.dmp$"))));
        corvane::platform::CrashDump dump;
        QVERIFY(corvane::platform::readCrashDump(dumps().first(), &dump));
        QCOMPARE(dump.signal, signal);
        QVERIFY(!dump.stack.isEmpty());
        QVERIFY(dump.maps.contains("crash_child"));

        const QByteArray log = crashLog();
        // The signal number is written as eight upper-case hex digits: SIGSEGV is 11, so the log
        // starts with ErrorCode:0000000B, and SIGABRT, 6, gives 00000006.
        const QByteArray head = "ErrorCode:" + QByteArray::number(signal, 16).rightJustified(8, '0').toUpper() + "\r\n";
        QVERIFY2(log.startsWith(head), log.constData());
        QVERIFY(log.contains("\r\nVersion:1.2.0310\r\nCallStack:\r\n"));
        QVERIFY2(!log.contains("\r\r\n"), "a line end written twice");
        // 12 is the length of "CallStack:" plus its line end, so the text begins at the first
        // frame. Splitting at the line feed leaves a carriage return on each frame and an empty
        // last element, which is why prefixes are compared and the size must exceed 2.
        const QList<QByteArray> frames = log.mid(log.indexOf("CallStack:\r\n") + 12).split('\n');
        QVERIFY(frames.size() > 2);
        if (!innermost.isEmpty())
            QVERIFY2(frames.first().startsWith(innermost.toUtf8()), frames.first().constData());
        if (mode == QLatin1String("segv")) {
            // crashHere writes through the pointer 0x10, and that faulting address must show up
            // here in eight digits.
            QVERIFY(log.contains("Address:00000010\r\n"));
            QVERIFY(log.contains("descend(int, int)():[crash_child](File:"));
            QVERIFY(log.contains("crash_child.cpp@Line"));
        }
    }

    void deepStackReportsHundredFrames()
    {
        // The child calls descend for depths 0 to 150, which makes 151 frames before crashHere and
        // main are counted. The log must stop at 100 lines and keep the innermost ones, so
        // crashHere still comes first.
        crashChild(QStringLiteral("deep"), SIGSEGV);
        const QByteArray log = crashLog();
        const QByteArray stack = log.mid(log.indexOf("CallStack:\r\n") + 12);
        QCOMPARE(stack.count("\r\n"), 100);
        QVERIFY(stack.startsWith("crashHere(int)()"));
    }

    // One real-time run of the report: posted to the configured host, then 2000 ms waited.
    void reportIsPosted()
    {
        QTcpServer endpoint;
        QVERIFY(endpoint.listen(QHostAddress(QStringLiteral("127.0.0.2")), 8080));
        // The child is a process of its own and gets only the mode as argument, so the endpoint
        // has to be stored before it starts.
        saveSetting(QStringLiteral("crash_report_host"), QStringLiteral("127.0.0.2:8080"));
        HttpRequest request;
        FeedDevice bytes;
        connect(&endpoint, &QTcpServer::newConnection, this, [&]() {
            QTcpSocket *socket = endpoint.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket]() {
                // The request may come in several pieces. request and bytes live outside this
                // handler, so parsing goes on where the last piece ended.
                bytes.feed(socket->readAll());
                // The comparison relies on the order of the status values: the loop ends at
                // complete or at a status ranked after it.
                while (bytes.bytesAvailable() > 0 && request.getStatus() < HttpRequest::complete)
                    request.readFromSocket(&bytes);
                if (request.getStatus() == HttpRequest::complete)
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n{\"status\":\"OK\"}");
            });
        });

        QElapsedTimer timer;
        timer.start();
        // This returns once the child has ended, so the elapsed time covers the crash, the report
        // and the wait after it.
        crashChild(QStringLiteral("segv"), SIGSEGV);
        QVERIFY(timer.elapsed() >= 2000);
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        QCOMPARE(request.getMethod(), QByteArray("POST"));
        QCOMPARE(request.getPath(), QByteArray("/log.php"));
        QCOMPARE(request.getHeader("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        const QByteArray body = request.getBody();
        // Spaces must be sent as %20 and not as a plus sign, and the colon and line ends of the
        // log are percent-encoded too.
        QVERIFY(body.startsWith("tv_mac_address=UNKNOWN%20MAC&tv_ip_address=&tv_device_name="));
        QVERIFY(body.contains("&tv_check_table=1&log_code=101&log_message=ErrorCode%3A0000000B%0D%0A"));
        // Once decoded, the posted message must equal the log file byte for byte.
        QCOMPARE(QString::fromUtf8(request.getParameter("log_message")).toUtf8(), crashLog());
    }

    // A report sent after the first was answered and its reply deleted is posted as well.
    void secondReportAfterAnAnswerIsPosted()
    {
        QTcpServer endpoint;
        QVERIFY(endpoint.listen(QHostAddress(QStringLiteral("127.0.0.2")), 8080));
        QList<QByteArray> messages;
        connect(&endpoint, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *socket = endpoint.nextPendingConnection()) {
                // Each connection gets its own parser and buffer. The handler holds the shared
                // pointers by value, so both live as long as the connection to this socket does.
                auto request = std::make_shared<HttpRequest>();
                auto bytes = std::make_shared<FeedDevice>();
                connect(socket, &QTcpSocket::readyRead, socket, [&messages, socket, request, bytes]() {
                    bytes->feed(socket->readAll());
                    while (bytes->bytesAvailable() > 0 && request->getStatus() < HttpRequest::complete)
                        request->readFromSocket(bytes.get());
                    if (request->getStatus() != HttpRequest::complete)
                        return;
                    messages.append(request->getParameter("log_message"));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n{\"status\":\"OK\"}");
                });
            }
        });

        CrashInfor infor(QStringLiteral("127.0.0.2:8080"));
        infor.sendCrashMessage(QStringLiteral("101"), QStringLiteral("first"));
        QTRY_COMPARE(messages.size(), 1);
        // An empty list means that the first reply has left infor's object tree. Without this wait
        // the second report could go out while the first reply still exists, which is not the case
        // tested here.
        QTRY_VERIFY(infor.findChildren<QNetworkReply *>().isEmpty());
        infor.sendCrashMessage(QStringLiteral("101"), QStringLiteral("second"));
        // Comparing the whole list also catches a report that is posted twice or out of order.
        QTRY_COMPARE(messages, QList<QByteArray>({ "first", "second" }));
    }

private:
    static QString logFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Plovex_Log");
    }
    static QStringList dumps()
    {
        QStringList paths;
        const QDir folder(corvane::dataFolder());
        for (const QString &name : folder.entryList({ QStringLiteral("*.dmp") }, QDir::Files))
            paths.append(folder.filePath(name));
        return paths;
    }
    static QByteArray crashLog()
    {
        const QDir folder(logFolder());
        const QStringList logs = folder.entryList({ QStringLiteral("crash-*.log") }, QDir::Files);
        // With no log, or more than one, the result is a text such as "<0 crash logs>", so a
        // failed comparison in the caller shows the count.
        if (logs.size() != 1)
            return QByteArray("<") + QByteArray::number(logs.size()) + " crash logs>";
        QFile file(folder.filePath(logs.first()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The child ends only after its reporter has finished.
    static void crashChild(const QString &mode, int signal)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QStringLiteral(CORVANE_CRASH_CHILD), { mode });
        QVERIFY(child.waitForStarted());
        // The spy waits in an event loop, which lets a server in this process accept and answer
        // the report while the child is still alive. A blocking wait would leave the report
        // without an answer.
        QSignalSpy finished(&child, SIGNAL(finished(int, QProcess::ExitStatus)));
        QVERIFY(finished.wait(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // For a crashed process the exit code is expected to be the signal number, so the child
        // must die of the original signal and not exit normally after handling it.
        QCOMPARE(child.exitCode(), signal);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestCrash test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_crash.moc"
