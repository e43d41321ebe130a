#include "DialogCheckPort.h"
#include "LogCapture.h"
#include "ScreenRows.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// A program that holds a port, started under the executable name the test gives it.
class PortHolderProcess {
public:
    PortHolderProcess(const QTemporaryDir &folder, const QString &name, int port, bool v6 = false)
    {
        const QString path = folder.filePath(name);
        QFile::copy(QStringLiteral(CORVANE_PORT_HOLDER), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_process.start(path, { QString::number(port), QLatin1String(v6 ? "6" : "4") });
        m_ready = m_process.waitForStarted(kWaitMs) && m_process.waitForReadyRead(kWaitMs);
    }
    ~PortHolderProcess()
    {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
    bool isReady() const { return m_ready; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    bool m_ready = false;
};

// Stands in for the local control API on TCP 8121 and keeps what it is sent.
class StopListener : public QObject {
public:
    StopListener()
    {
        m_server.listen(QHostAddress::LocalHost, 8121);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_received += socket->readAll(); });
        });
    }
    QByteArray received() const { return m_received; }

private:
    QTcpServer m_server;
    QByteArray m_received;
};

QPushButton *button(DialogCheckPort &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

QString currentPage(DialogCheckPort &dialog)
{
    return dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
}

} // namespace

class TestDialogCheckPort : public QObject {
    Q_OBJECT
private slots:
    // The dialog scales once from the screen's longer side (here the width).
    void size()
    {
        struct Expected {
            int screen; // width
            QSize dialog;
            int text;
        };
        const QList<Expected> table = {
            { 1920, { 370, 220 }, 16 },
            { 2560, { 485, 285 }, 21 },
        };
        const Expected *expected = corvane::test::rowForThisScreen(table);
        QVERIFY2(expected, corvane::test::noRowForThisScreen());
        DialogCheckPort dialog(nullptr);
        QCOMPARE(dialog.size(), expected->dialog);
        for (const char *name : { "label_msg", "btn_ok", "btn_cancel", "label_request_msg", "btn_cancel_request" }) {
            const QWidget *widget = dialog.findChild<QWidget *>(QLatin1String(name));
            QCOMPARE(widget->font().pixelSize(), expected->text);
        }
        QCOMPARE(currentPage(dialog), QStringLiteral("page_close_sever"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    }

    // Every listener of a port counts: one of this program's own leaves the port free, one of
    // another program's holds it, whichever comes first.
    void portTest()
    {
        LogCapture log;
        DialogCheckPort dialog(nullptr);
        QVERIFY(dialog.isPortAvailable(51040));
        QCOMPARE(log.count(QStringLiteral("port 51040 is ready to listen")), 1);

        QTcpServer own;
        QVERIFY(own.listen(QHostAddress::AnyIPv4, 51040));
        QVERIFY(dialog.isPortAvailable(51040));
        QCOMPARE(log.count(QStringLiteral("port 51040 is used by itself!")), 1);

        PortHolderProcess other(m_folder, QStringLiteral("Some Receiver.exe"), 51040, true);
        QVERIFY(other.isReady());
        QVERIFY(!dialog.isPortAvailable(51040));
        QCOMPARE(log.count(QStringLiteral("port 51040 is used by \"Some Receiver.exe\"")), 1);
        QVERIFY(!dialog.checkPortAvailable());
    }

    // OK ends the receiver program holding the port, asks the local control API to stop with
    // its 19 bytes, and accepts once both ports are free.
    void okEndsTheHolder()
    {
        StopListener api;
        PortHolderProcess holder(m_folder, QStringLiteral("Tremy Pro.exe"), 51040);
        QVERIFY(holder.isReady());
        DialogCheckPort dialog(nullptr);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        button(dialog, "btn_ok")->click();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(waitUntil([&] { return !holder.isRunning(); }, kWaitMs));
        QVERIFY(waitUntil([&] { return api.received().size() == 19; }, kWaitMs));
        QCOMPARE(api.received(), QByteArray("{\"stopRunning\":\"N\"}"));
    }

    // A port held by a program not in the list keeps the dialog waiting, checking every 2000 ms,
    // until it is free.
    void waitsUntilFree()
    {
        PortHolderProcess holder(m_folder, QStringLiteral("Unknown.exe"), 51030);
        QVERIFY(holder.isReady());
        DialogCheckPort dialog(nullptr);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        button(dialog, "btn_ok")->click();
        QCOMPARE(currentPage(dialog), QStringLiteral("page_check_port"));
        QVERIFY(dialog.isChecking());
        QTest::qWait(2500);
        QCOMPARE(accepted.count(), 0);
        holder.process().kill();
        holder.process().waitForFinished(kWaitMs);
        QElapsedTimer released;
        released.start();
        QVERIFY(accepted.wait(kWaitMs) || accepted.count() == 1);
        QVERIFY(released.elapsed() < 7000);
        QVERIFY(!dialog.isChecking());
    }

    // Cancel on the waiting page rejects and stops the checks: the hidden dialog is never
    // accepted later.
    void cancelStopsTheChecks()
    {
        auto holder = std::make_unique<PortHolderProcess>(m_folder, QStringLiteral("Unknown.exe"), 51030);
        QVERIFY(holder->isReady());
        DialogCheckPort dialog(nullptr);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        button(dialog, "btn_ok")->click();
        button(dialog, "btn_cancel_request")->click();
        QCOMPARE(rejected.count(), 1);
        QVERIFY(!dialog.isChecking());
        holder.reset();
        QTest::qWait(4500);
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

private:
    QTemporaryDir m_folder;
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestDialogCheckPort test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_dialog_check_port.moc"
