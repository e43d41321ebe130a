// The status machine as tables: each row connects the window to the scripted box (or not),
// sets the receiver's modes, injects status codes and checks the page shown, the notices
// visible, what the box received and which timers run.
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "CorvaneMainWindow.h"
#include "LogCapture.h"
#include "MainWindowNetwork.h"
#include "MainWindowTestAccess.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "SettingsMenuWidget.h"
#include "TestEnv.h"
#include "TickCount.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kBoxIp = QStringLiteral("127.0.0.2");
// The connected page and serverName() are expected to show this name until the box reports
// another.
const QString kBoxName = QStringLiteral("Meeting Room");

// The table fills rows by position, so the order of the fields matters. A new field belongs at the
// end with a default, otherwise the existing rows shift.
struct StatusRow {
    bool connected = true; // a newer receiver, connected through the messenger
    int castMode = -1;
    int mirrorMode = -1;
    int radioMode = -1;
    // A negative value leaves the window's own kind alone. In the table 0 goes with mirroring, 1
    // with control, 2 with full screen and 3 with sharing.
    int pendingKind = -1;
    QList<int> codes; // injected in order
    QString bodyPage; // object name; empty: not checked
    QString connectedPage;
    // Compared as a complete list, in the order of MainWindowTestAccess::notices(); an unexpected
    // extra notice fails the row.
    QStringList notices; // class names of the notices visible afterwards
    QByteArray boxGets; // a line the box receives (empty: nothing beyond the introduction)
    int requestTimerMs = 0; // 0: stopped
    int inviteTimerMs = 0;
    QString viewPage = {};
    bool autoAccept = true; // "invate_cast_auto_accept"
};

} // namespace

// Makes the row usable as a QTest column type; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(StatusRow)

class TestMainWindowStatus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void construction();
    void statusTable_data();
    void statusTable();
    void connectedShowsTheReceiver();
    void messengerCommands_data();
    void messengerCommands();
    void codesThatOnlyStore_data();
    void codesThatOnlyStore();
    void lateAnswersAreIgnored();
    void droppedBeforeAcceptanceFails();
    void olderReceiverReports_data();
    void olderReceiverReports();
    void buttonsReachTheirSlots();
    void reconnectionsStayASecondApart();

private:
    void connectToBox();
    QList<QByteArray> boxLinesBeyondIntroduction() const;

    // The order matters: members are destroyed in reverse, so the accessor goes before its window
    // and the window before the box, just as in cleanup().
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
};

void TestMainWindowStatus::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    // Done once for all tests, because the link and the route stay in the namespace and adding the
    // same route again would fail.
    QVERIFY2(giveNamespaceANetwork(&error), qPrintable(error));
}

void TestMainWindowStatus::init()
{
    // Settings outlive a single test and some tests store "0", so each one starts from "1" again.
    saveSetting(QStringLiteral("invate_cast_auto_accept"), QStringLiteral("1"));
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    // The box listens before there is a window that could connect to it.
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->keepAlive().listen());
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
}

void TestMainWindowStatus::cleanup()
{
    m_access.reset();
    m_window.reset();
    m_box.reset();
}

// A newer receiver as the handshake reports it, accepted by the box.
void TestMainWindowStatus::connectToBox()
{
    // The call only starts the connection. The status becomes STATUS_CONNECTED once the box has
    // accepted the client, so callers can inject codes straight after this helper.
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), kBoxName, false, false, true, false, true,
        false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
}

QList<QByteArray> TestMainWindowStatus::boxLinesBeyondIntroduction() const
{
    QList<QByteArray> lines;
    // The introduction and the heartbeats come with the connection itself; what remains is what
    // the injected codes caused.
    for (const QByteArray &line : m_box->messenger().lines())
        if (!line.contains("reportClientInfo") && !line.contains("heartbeat"))
            lines << line;
    return lines;
}

void TestMainWindowStatus::construction()
{
    Ui::CorvaneMainWindow *ui = m_access->ui();
    QCOMPARE(ui->stackedWidget_body->currentWidget()->objectName(), QStringLiteral("page_connect_connect"));
    QCOMPARE(ui->stackedWidget_connect_body->currentWidget()->objectName(), QStringLiteral("page_connect_no_device"));
    QCOMPARE(ui->stackedWidget_view_body->currentWidget()->objectName(), QStringLiteral("page_view_unable"));
    QVERIFY(ui->widget_choose_view->isHidden());
    QVERIFY(ui->widget_choose_share_items->isHidden());
    QVERIFY(ui->widget_choose_connect->isChecked());
    QVERIFY(m_access->networkTimer()->isActive());
    QCOMPARE(m_access->networkTimer()->interval(), 3000);
    QVERIFY(m_access->deviceCleanupTimer()->isActive());
    QCOMPARE(m_access->deviceCleanupTimer()->interval(), 10000);
    QVERIFY(!m_access->mirrorTimeTimer()->isActive());
    // -1 stands for no status code handled yet.
    QCOMPARE(m_window->currentStatus(), -1);
    // The popups are there, hidden, as top-level windows of their own.
    QVERIFY(m_access->voiceWidget() && m_access->voiceWidget()->isHidden());
    QVERIFY(m_access->mirrorSourceWidget() && m_access->mirrorSourceWidget()->isHidden());
    QVERIFY(m_access->voiceWidget()->isWindow());
    auto *settings = m_window->findChild<SettingsMenuWidget *>();
    QVERIFY(settings && settings->isHidden());
    // This is the size for a screen 1920 pixels wide, so the test has to run on one.
    QCOMPARE(m_window->size(), QSize(1000, 800));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Corvane Cast"));
    QVERIFY(m_window->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);

    // The client name is the host name (16 characters at most) and sound is on.
    QVERIFY(!readClientName().isEmpty());
    QVERIFY(readClientName().size() <= 16);
    QCOMPARE(readSetting(QStringLiteral("sound_enable")), QStringLiteral("1"));
    // An existing name is kept.
    saveClientName(QStringLiteral("Presenter PC"));
    // Sound is switched off to show that building a window turns it on again, while the stored
    // client name is left as it is.
    saveSetting(QStringLiteral("sound_enable"), QStringLiteral("0"));
    // The new window is built before the old one is destroyed. The accessor still points to the
    // old one, so from here on the test looks only at the settings.
    m_window.reset(new CorvaneMainWindow);
    QCOMPARE(readClientName(), QStringLiteral("Presenter PC"));
    QCOMPARE(readSetting(QStringLiteral("sound_enable")), QStringLiteral("1"));
}

// The number that opens a row name is a status code; the text after it gives the mode or the
// pending kind, then the expected outcome.
void TestMainWindowStatus::statusTable_data()
{
    QTest::addColumn<StatusRow>("row");
    const auto add = [](const char *name, StatusRow row) { QTest::newRow(name) << row; };
    const QString connectedPage = QStringLiteral("page_connect_connected");
    const QString idle = QStringLiteral("page_device_connected_connected");

    // With no codes to inject, the row checks the state that connecting alone leaves, and
    // statusTable() expects STATUS_CONNECTED.
    add("3 connected: connected page, tabs shown",
        { true, -1, -1, -1, -1, {}, connectedPage, idle, {}, {}, 0, 0 });
    // The empty box line is a check too: statusTable() waits and then requires that nothing was
    // sent.
    add("5 castMode 0: mirror-disabled notice, nothing asked",
        { true, 0, -1, -1, -1, { STATUS_MIRROR_START }, connectedPage, idle, { "MirrorDisableToastWidget" }, {}, 0, 0 });
    // The requestCast number tells the requests apart: 7 for mirroring, 8 for full screen, 9 for
    // control and 0 for sharing.
    add("5 castMode 2: cast request, 9000 ms, request notice",
        { true, 2, -1, -1, -1, { STATUS_MIRROR_START }, connectedPage, idle, { "MirrorRequestToastDialog" },
            "\"requestCast\": 7", 9000, 0 });
    // The request is the same as with castMode 2, but the wait is longer and another notice shows.
    // A share request in castMode 4 keeps the ordinary notice and 9000 ms, as a later row checks.
    add("5 castMode 4: cast request, 14000 ms, preview-queue notice",
        { true, 4, -1, -1, -1, { STATUS_MIRROR_START }, connectedPage, idle, { "MirrorPreviewRequestToastDialog" },
            "\"requestCast\": 7", 14000, 0 });
    // castMode 3 sends no request on a plain start, unlike the later row that repeats a request in
    // the same mode.
    add("5 castMode 3: nothing", { true, 3, -1, -1, -1, { STATUS_MIRROR_START }, connectedPage, idle, {}, {}, 0, 0 });
    add("39 castMode 0: sharing-disabled notice",
        { true, 0, -1, -1, -1, { STATUS_SHARE_ITEMS }, {}, {}, { "MirrorFileDisableToastWidget" }, {}, 0, 0 });
    add("39 castMode 4: share request waits 9000 ms",
        { true, 4, -1, -1, -1, { STATUS_SHARE_ITEMS }, {}, {}, { "MirrorRequestToastDialog" }, "\"requestCast\": 0",
            9000, 0 });
    add("30 castMode 1: full-screen request without wait",
        { true, 1, -1, -1, -1, { STATUS_FULL_SCREEN_REQUEST }, {}, {}, {}, "\"requestCast\": 8", 0, 0 });
    add("30 castMode 2: full-screen request with wait",
        { true, 2, -1, -1, -1, { STATUS_FULL_SCREEN_REQUEST }, {}, {}, { "MirrorRequestToastDialog" },
            "\"requestCast\": 8", 9000, 0 });
    add("31: full screen left", { true, -1, -1, -1, -1, { STATUS_FULL_SCREEN_CANCEL }, {}, {}, {}, "exitFullscreen", 0, 0 });
    add("11 mirrorMode 3: control request, 9000 ms",
        { true, -1, 3, -1, -1, { STATUS_MIRROR_CONTROL_START }, {}, {}, { "MirrorRequestToastDialog" },
            "\"requestCast\": 9", 9000, 0 });
    // The first code shows the request notice and starts the 9000 ms wait; the refusal has to undo
    // both, so that only its own notice is left. The kind comes from the window here, since the
    // row sets none.
    add("15 kind 0: refusal notice",
        { true, 2, -1, -1, -1, { STATUS_MIRROR_START, STATUS_REQUEST_REFUSED }, {}, {},
            { "MirrorRequestRefusedToastDialog" }, "\"requestCast\": 7", 0, 0 });
    // No request goes out first, so the row has to set the kind itself.
    add("15 kind 1: control-refused notice",
        { true, -1, -1, -1, 1, { STATUS_REQUEST_REFUSED }, {}, {}, { "MirrorControlRefusedToastDialog" }, {}, 0, 0 });
    // The refusal still has to hide the request notice and stop the timer, though no notice takes
    // their place.
    add("15 kind 2: no refusal notice",
        { true, 2, -1, -1, -1, { STATUS_FULL_SCREEN_REQUEST, STATUS_REQUEST_REFUSED }, {}, {}, {}, "\"requestCast\": 8",
            0, 0 });
    add("17: time-out notice, wait over",
        { true, 2, -1, -1, -1, { STATUS_MIRROR_START, STATUS_REQUEST_TIMEOUT }, {}, {},
            { "MirrorRequestTimeoutToastDialog" }, "\"requestCast\": 7", 0, 0 });
    // The injected code stops the timer and tells the box, but the request notice stays up; the
    // expected list records that.
    add("18: the request is withdrawn",
        { true, 2, -1, -1, -1, { STATUS_MIRROR_START, STATUS_REQUEST_CANCEL }, {}, {}, { "MirrorRequestToastDialog" },
            "cancelCastRequest", 0, 0 });
    add("41 kind 0 castMode 3: request sent, no wait, no notice",
        { true, 3, -1, -1, 0, { STATUS_REQUEST_AGAIN }, {}, {}, {}, "\"requestCast\": 7", 0, 0 });
    // Control and share requests are repeated although these rows set neither a cast mode nor a
    // mirror mode; each starts a new wait of 9000 ms.
    add("41 kind 1: control request again",
        { true, -1, -1, -1, 1, { STATUS_REQUEST_AGAIN }, {}, {}, { "MirrorRequestToastDialog" }, "\"requestCast\": 9",
            9000, 0 });
    add("41 kind 3: share request again",
        { true, -1, -1, -1, 3, { STATUS_REQUEST_AGAIN }, {}, {}, { "MirrorRequestToastDialog" }, "\"requestCast\": 0",
            9000, 0 });
    // A full-screen request is not repeated, so the box must hear nothing even with castMode 2.
    add("41 kind 2: nothing sent", { true, 2, -1, -1, 2, { STATUS_REQUEST_AGAIN }, {}, {}, {}, {}, 0, 0 });
    {
        // The values end at the invitation timer, so autoAccept keeps its default of true until
        // the next statement turns it off.
        StatusRow invited { true, -1, -1, -1, -1, { STATUS_INVITE_CAST }, {}, {}, { "MirrorInviteToastDialog" }, {}, 0,
            10000 };
        invited.autoAccept = false;
        add("19 without auto-accept: invitation notice, 10000 ms", invited);
        // Starts from the invitation row and appends the withdrawal, so both codes are injected in
        // turn: the notice and the 10000 ms timer must come and then go.
        StatusRow withdrawn = invited;
        withdrawn.codes << STATUS_INVITE_CAST_CANCELLED;
        withdrawn.notices.clear();
        withdrawn.inviteTimerMs = 0;
        add("21 after 19: notice hidden, nothing sent", withdrawn);
    }
    // The reply to an invitation is 2 when nobody answered and 0 when it was refused.
    add("20: invitation unanswered", { true, -1, -1, -1, -1, { STATUS_INVITE_CAST_TIMEOUT }, {}, {}, {},
                                           "\"replyCastInvite\": 2", 0, 0 });
    add("23: invitation refused", { true, -1, -1, -1, -1, { STATUS_INVITE_CAST_DENY }, {}, {}, {},
                                        "\"replyCastInvite\": 0", 0, 0 });
    add("28: client information sent again",
        { true, -1, -1, -1, -1, { STATUS_CLIENT_NAME_CHANGED }, {}, {}, {}, "reportClientInfo", 0, 0 });
    add("43 radioMode 0: view-disabled page",
        { true, -1, -1, 0, -1, { STATUS_VIEW_START }, {}, {}, {}, {}, 0, 0, "page_view_unable" });
    // The status code alone sends nothing to the box; the disconnect line is expected only after a
    // click on the button, in buttonsReachTheirSlots().
    add("4: back to the connect page",
        { true, -1, -1, -1, -1, { STATUS_DISCONNECTED }, "page_connect_connect", {}, {}, {}, 0, 0 });
    // No connection is made for this row, so the failure is reported to a window that has just
    // been built.
    add("2 from the list: connection-failed notice",
        { false, -1, -1, -1, -1, { STATUS_CONNECT_FAILED }, "page_connect_connect", {}, { "ConnectFailedToastDialog" },
            {}, 0, 0 });
    add("42: PIN entry cancelled", { false, -1, -1, -1, -1, { STATUS_PASSWORD_INPUT_CANCEL }, "page_connect_connect", {},
                                       {}, {}, 0, 0 });
}

void TestMainWindowStatus::statusTable()
{
    QFETCH(StatusRow, row);
    // Stored after init() has built the window but before any code is injected; rows without
    // auto-accept replace the "1" saved there.
    saveSetting(QStringLiteral("invate_cast_auto_accept"), row.autoAccept ? QStringLiteral("1") : QStringLiteral("0"));
    if (row.connected)
        connectToBox();
    // The modes go in after the connection and before the codes, so that the codes meet exactly
    // the modes of the row.
    m_access->setModes(row.castMode, row.mirrorMode, row.radioMode);
    if (row.pendingKind >= 0)
        m_access->setPendingRequestKind(row.pendingKind);
    // The checks on pages and notices follow without a wait, so a code has to be fully handled by
    // the time its emit returns.
    for (int code : row.codes)
        emit m_window->signalNotifyStatus(code);

    Ui::CorvaneMainWindow *ui = m_access->ui();
    if (!row.bodyPage.isEmpty())
        QCOMPARE(ui->stackedWidget_body->currentWidget()->objectName(), row.bodyPage);
    if (!row.connectedPage.isEmpty())
        QCOMPARE(ui->stackedWidget_connected_body->currentWidget()->objectName(), row.connectedPage);
    if (!row.viewPage.isEmpty())
        QCOMPARE(ui->stackedWidget_view_body->currentWidget()->objectName(), row.viewPage);
    QCOMPARE(m_access->visibleNotices(), row.notices);
    // That nothing was sent can only be shown by giving a stray line time to arrive, hence the
    // fixed 300 ms.
    if (row.boxGets.isEmpty()) {
        QTest::qWait(300);
        QCOMPARE(boxLinesBeyondIntroduction(), QList<QByteArray>());
    } else {
        // Only the presence of the text is checked; other lines from the window do not fail the
        // row.
        QVERIFY2(waitUntil([&] { return !m_box->messenger().linesContaining(row.boxGets).isEmpty(); }, kWaitMs),
            row.boxGets.constData());
    }
    // interval() is the full length of the wait, not what is left of it, so the time spent waiting
    // for the box does not disturb the comparison.
    QCOMPARE(m_access->requestTimer()->isActive(), row.requestTimerMs > 0);
    if (row.requestTimerMs > 0)
        QCOMPARE(m_access->requestTimer()->interval(), row.requestTimerMs);
    QCOMPARE(m_access->inviteTimer()->isActive(), row.inviteTimerMs > 0);
    if (row.inviteTimerMs > 0)
        QCOMPARE(m_access->inviteTimer()->interval(), row.inviteTimerMs);
    QVERIFY(m_access->uiEnabled());
    // The window keeps the last code as its status, even one that had no other effect.
    QCOMPARE(m_window->currentStatus(), row.codes.isEmpty() ? int(STATUS_CONNECTED) : row.codes.last());
}

void TestMainWindowStatus::connectedShowsTheReceiver()
{
    connectToBox();
    Ui::CorvaneMainWindow *ui = m_access->ui();
    QCOMPARE(ui->label_connected_device_name->text(), kBoxName);
    // The window is never shown in this test, so isVisible() would be false for every child;
    // isHidden() tells whether the widget itself was hidden.
    QVERIFY(!ui->widget_choose_view->isHidden());
    QVERIFY(!ui->widget_choose_share_items->isHidden());
    QVERIFY(m_access->heartbeat());

    // Disconnecting has to undo all of it: tabs hidden, messenger and heartbeat gone, address
    // cleared.
    emit m_window->signalNotifyStatus(STATUS_DISCONNECTED);
    QVERIFY(ui->widget_choose_view->isHidden());
    QVERIFY(ui->widget_choose_share_items->isHidden());
    QVERIFY(!m_access->messenger());
    QVERIFY(!m_access->heartbeat());
    QVERIFY(m_access->serverIp().isEmpty());
}

// What the box sends, the status the window ends in and what it shows.
void TestMainWindowStatus::messengerCommands_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QStringList>("notices");

    const QString name = kBoxName;
    QTest::newRow("castMode") << QList<QByteArray> { R"({"castMode":2})" } << int(STATUS_CAST_MODE_CHANGED) << name
                              << QStringList();
    // The first report after connecting changes no status, so STATUS_CONNECTED remains; the next
    // row sends a second one, which is announced.
    QTest::newRow("first radioMode is silent")
        << QList<QByteArray> { R"({"radioMode":0})" } << int(STATUS_CONNECTED) << name << QStringList();
    QTest::newRow("later radioMode reported")
        << QList<QByteArray> { R"({"radioMode":0})", R"({"radioMode":1})" } << int(STATUS_VIEW_START) << name
        << QStringList();
    QTest::newRow("new receiver name") << QList<QByteArray> { R"({"deviceName":"Hall B"})" }
                                       << int(STATUS_SERVER_NAME_CHANGED) << QStringLiteral("Hall B") << QStringList();
    QTest::newRow("invitation") << QList<QByteArray> { R"({"inviteCast":"Teacher"})" } << int(STATUS_INVITE_CAST)
                                << name << QStringList { "MirrorInviteToastDialog" };
    QTest::newRow("invitation withdrawn")
        << QList<QByteArray> { R"({"inviteCast":"Teacher"})", R"({"cancelCastInvite":"N"})" }
        << int(STATUS_INVITE_CAST_CANCELLED) << name << QStringList();
    QTest::newRow("mirroring supported") << QList<QByteArray> { R"({"supportMirror":0})" }
                                         << int(STATUS_SUPPORT_MIRROR_CHANGED) << name << QStringList();
    // The empty name means that the window has forgotten the receiver; the label is then not
    // compared.
    QTest::newRow("disconnected by the receiver")
        << QList<QByteArray> { R"({"disconnectClient":"N"})" } << int(STATUS_DISCONNECTED) << QString() << QStringList();
}

void TestMainWindowStatus::messengerCommands()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, status);
    QFETCH(QString, deviceName);
    QFETCH(QStringList, notices);
    // With auto-accept on, as init() leaves it, the invitation rows could not expect a notice that
    // waits for an answer.
    saveSetting(QStringLiteral("invate_cast_auto_accept"), QStringLiteral("0"));
    connectToBox();
    // Created after the connection, so the codes emitted while connecting are not counted.
    QSignalSpy statuses(m_window.get(), &CorvaneMainWindow::signalNotifyStatus);
    for (const QByteArray &line : lines) {
        // Counted before sending, so that a quick reaction is not missed. Waiting after each line
        // also keeps a second line from overtaking the effect of the first.
        const int before = statuses.count();
        m_box->messenger().sendLine(line);
        if (line.contains("radioMode") && line == lines.first())
            QTest::qWait(500); // the first report is stored silently: nothing to wait for
        else
            QVERIFY2(waitUntil([&] { return statuses.count() > before; }, kWaitMs), line.constData());
    }
    // Leaves time for a further code, so the status compared is the one the window settles in.
    QTest::qWait(100);
    QCOMPARE(m_window->currentStatus(), status);
    QCOMPARE(m_access->serverName(), deviceName);
    if (!deviceName.isEmpty())
        QCOMPARE(m_access->ui()->label_connected_device_name->text(), deviceName);
    QCOMPARE(m_access->visibleNotices(), notices);
}

void TestMainWindowStatus::codesThatOnlyStore_data()
{
    QTest::addColumn<int>("code");
    // The row name is the code itself, so a failure shows which one did more than store.
    for (int code : { 0, 1, 12, 26, 27, 33, 37, 47 })
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void TestMainWindowStatus::codesThatOnlyStore()
{
    QFETCH(int, code);
    connectToBox();
    // In castMode 2 a mirror start would show a notice and run the request timer, so their absence
    // below is down to the code and not to a disabled mode.
    m_access->setModes(2, 1, 1);
    emit m_window->signalNotifyStatus(code);
    QCOMPARE(m_window->currentStatus(), code);
    QCOMPARE(m_access->ui()->stackedWidget_body->currentWidget()->objectName(), QStringLiteral("page_connect_connected"));
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QVERIFY(m_access->messenger());
    QVERIFY(!m_access->requestTimer()->isActive());
}

// A value the window does not know leaves the wait to its timer; once the presenter has
// cancelled, the receiver's answer comes too late and is not acted on.
void TestMainWindowStatus::lateAnswersAreIgnored()
{
    connectToBox();
    // The mode comes through the messenger here rather than setModes(), so the whole exchange runs
    // as with a receiver.
    m_box->messenger().sendLine(R"({"castMode":2})");
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CAST_MODE_CHANGED; }, kWaitMs));

    emit m_window->signalNotifyStatus(STATUS_MIRROR_START);
    QVERIFY(m_access->requestTimer()->isActive());
    // 3 is the value the window does not know. After the pause both the status and the running
    // timer must be as they were.
    m_box->messenger().sendLine(R"({"replyCastRequest":3})");
    QTest::qWait(500);
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_START));
    QVERIFY(m_access->requestTimer()->isActive());

    emit m_window->signalNotifyStatus(STATUS_REQUEST_CANCEL);
    QVERIFY(!m_access->requestTimer()->isActive());
    // The box has to have the cancellation before it answers, otherwise the reply below would not
    // be a late one.
    QVERIFY(waitUntil([&] { return !m_box->messenger().linesContaining("cancelCastRequest").isEmpty(); }, kWaitMs));
    // Taken as a reference because the request notice may still be up after the cancellation; the
    // late reply must not change the list.
    const QStringList notices = m_access->visibleNotices();
    // The capture starts before the reply is sent so that its log line cannot be missed. That line
    // proves the reply was read, which makes the unchanged status below meaningful.
    LogCapture log;
    m_box->messenger().sendLine(R"({"replyCastRequest":0})");
    QVERIFY(log.waitFor(QStringLiteral("with no request awaited, ignored"), kWaitMs));
    QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_CANCEL));
    QCOMPARE(m_access->visibleNotices(), notices);
    QVERIFY(!notices.contains(QStringLiteral("MirrorRequestRefusedToastDialog")));
}

// A receiver that never accepts the client: the messenger's own wait ends in a failed
// connection, since the window is still connecting.
void TestMainWindowStatus::droppedBeforeAcceptanceFails()
{
    // Has to be set before connecting, since the box would otherwise accept the client straight
    // away.
    m_box->messenger().setAcceptClient(false);
    m_window->slotConnectDevice(kBoxIp, QString(), kBoxName, false, false, true, false, true, false);
    // Connecting has begun by the time the slot returns, and the window takes no mouse input until
    // the attempt ends.
    QCOMPARE(m_window->currentStatus(), int(STATUS_CONNECTING));
    QVERIFY(!m_access->uiEnabled());
    // The messenger's own wait has to be shorter than kWaitMs for this to pass.
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECT_FAILED; }, kWaitMs));
    QVERIFY(m_access->uiEnabled());
    QVERIFY(!m_access->messenger());
    QCOMPARE(m_access->visibleNotices(), QStringList { "ConnectFailedToastDialog" });
}

void TestMainWindowStatus::olderReceiverReports_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("status");
    QTest::newRow("connecting") << 0 << int(STATUS_CONNECTING);
    QTest::newRow("connected") << 1 << int(STATUS_CONNECTED);
    QTest::newRow("lost") << 2 << int(STATUS_DISCONNECTED);
    QTest::newRow("failed") << 3 << int(STATUS_CONNECT_FAILED);
    // An unknown report changes nothing, so the status stays at the -1 of a new window.
    QTest::newRow("other") << 4 << -1;
}

void TestMainWindowStatus::olderReceiverReports()
{
    QFETCH(int, report);
    QFETCH(int, status);
    // The slot is called directly, without a box connection; init() builds a new window for each
    // row, so no report builds on an earlier one.
    m_window->slotOldConnectManagerUpdateUI(report);
    QCOMPARE(m_window->currentStatus(), status);
}

// The form's buttons reach the window's slots by their names alone.
void TestMainWindowStatus::buttonsReachTheirSlots()
{
    connectToBox();
    // In castMode 3 the mirror button sends no request and starts no wait, so the clicks can
    // follow one another without an answer from the box.
    m_access->setModes(3, -1, -1);
    Ui::CorvaneMainWindow *ui = m_access->ui();
    ui->btn_mirror->click();
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_START));
    ui->btn_mirror_control->click();
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_CONTROL_START));
    ui->btn_mirror_stop->click();
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_STOP));
    ui->btn_disconnect->click();
    QCOMPARE(m_window->currentStatus(), int(STATUS_DISCONNECTED));
    // Unlike the bare status code, the button also tells the receiver, so the line is awaited at
    // the box.
    QVERIFY(waitUntil([&] { return !m_box->messenger().linesContaining("\"disconnect\": \"N\"").isEmpty(); }, kWaitMs));
}

// Two reconnections asked for in quick succession: the second waits until a second has
// passed since the first one ended. With a receiver to mirror to, only the connected page
// in front lets a reconnection start mirroring.
void TestMainWindowStatus::reconnectionsStayASecondApart()
{
    connectToBox();
    m_access->setModes(-1, -1, 0); // the view tab shows its disabled page, no viewer runs
    // Puts the view page in front, which is the condition under which a reconnection must not
    // start mirroring.
    m_window->slotTabChooseWidgetChecked(2);
    QCOMPARE(m_access->ui()->stackedWidget_body->currentWidget(), m_access->ui()->page_view);

    // Counted on the window's own millisecond ticks from before the first code: it counts from
    // that code's end, and real time over two truncated ticks may be a little over 1000 ms.
    const uint32_t beforeFirst = tickCountMs();
    emit m_window->signalNotifyStatus(STATUS_MIRROR_RECONNECT);
    QTest::qWait(300);
    // The emit returns only when the second reconnection has been handled. 300 ms have already
    // passed, so roughly the remaining 700 ms are spent inside this call.
    emit m_window->signalNotifyStatus(STATUS_MIRROR_RECONNECT);
    // Unsigned subtraction gives the right distance even if the tick counter wraps in between.
    // With the first reading at 5000, the second code must not be done before tick 6001.
    const uint32_t spacing = tickCountMs() - beforeFirst;
    QVERIFY2(spacing >= 1001, qPrintable(QString::number(spacing)));
    QVERIFY(!m_access->isMirroring());
    QVERIFY(!m_access->mirrorTimeTimer()->isActive());
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_RECONNECT));

    // Brings the connected page to the front; the same code that did nothing on the view page must
    // now start mirroring and its clock.
    m_window->slotTabChooseWidgetChecked(1);
    emit m_window->signalNotifyStatus(STATUS_MIRROR_RECONNECT);
    QVERIFY(m_access->isMirroring());
    QVERIFY(m_access->mirrorTimeTimer()->isActive());
}

QTEST_MAIN(TestMainWindowStatus)
#include "test_mainwindow_status.moc"
