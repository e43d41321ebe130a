// Asking the scripted box's permission from the main window and answering its invitations:
// what each request kind sends, how long it waits under which notice, what the box's
// answers do, cancelling and asking again on the notices, the invitations with and without
// automatic acceptance, and where the notices stand on the window.
#include "AcceptingBox.h"
#include "BoxControlSession.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxMirrorData.h"
#include "CorvaneMainWindow.h"
#include "LogCapture.h"
#include "MainWindowNetwork.h"
#include "MainWindowTestAccess.h"
#include "ReceiverBox.h"
#include "Scale.h"
#include "Settings.h"
#include "TabChooseWidget.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kBoxIp = QStringLiteral("127.0.0.2");
const QString kAutoAccept = QStringLiteral("invate_cast_auto_accept");

// How the presenter asks.
enum class Ask { MirrorButton, MirrorControlButton, ShareTab, FullScreen };
// What follows an allowed request.
enum class Outcome { Nothing, Mirroring, Preview, FileChooser };

struct AnswerRow {
    Ask ask;
    int castMode;
    int mirrorMode;
    QByteArray boxGets;
    int waitMs;
    QString waitingNotice;
    int answer; // replyCastRequest
    QString noticeAfter; // empty: none
    Outcome outcome;
};

// How a wait ends before the box answers.
enum class WaitEnd { Cancel, TimeOut };

struct LateAnswerRow {
    Ask ask;
    int castMode;
    int mirrorMode;
    WaitEnd end;
    int answer; // replyCastRequest
};

struct PlacementRow {
    int castMode;
    int mirrorMode;
    int pendingKind;
    QList<int> codes;
    QString notice;
    double offsetDesign;
};

void removeSetting(const QString &key)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.remove(key);
    settings.sync();
}

} // namespace

Q_DECLARE_METATYPE(AnswerRow)
Q_DECLARE_METATYPE(LateAnswerRow)
Q_DECLARE_METATYPE(PlacementRow)

class TestMainWindowRequests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersByKind_data();
    void answersByKind();
    void refusedThenAskedAgain();
    void cancelledWaits();
    void lateAnswersAreIgnored_data();
    void lateAnswersAreIgnored();
    void requestWithoutWaitTakesItsFirstAnswer();
    void waitsRunOut();
    void sessionEndTakesItsWaitsAlong();
    void invitationsAcceptedWithoutAsking();
    void invitationAnsweredOnTheNotice_data();
    void invitationAnsweredOnTheNotice();
    void noticesCentredOnTheWindow_data();
    void noticesCentredOnTheWindow();
    void disabledNoticesOneAtATime();

private:
    void connectToBox();
    void boxSays(const QByteArray &line);
    void boxAnswersTooLate(int answer);
    void setCastMode(int castMode);
    void ask(Ask how);
    // Connected, the box's cast mode and mirror mode set where given (not when negative), then asked.
    void connectAndAsk(int castMode, int mirrorMode, Ask how);
    QWidget *notice(const QString &className) const;
    void clickOn(const QString &noticeClass, const char *button);
    int boxLines(const QByteArray &key) const { return m_box->messenger().linesContaining(key).size(); }
    bool waitForMirroring();
    int setupCount() const;
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }

    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
    int m_chooserCalls = 0;
};

void TestMainWindowRequests::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(giveNamespaceANetwork(&error), qPrintable(error));
}

void TestMainWindowRequests::init()
{
    saveSetting(kAutoAccept, QStringLiteral("0"));
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    scriptAcceptingBox(*m_box);
    m_box->mirrorData();
    m_box->stateChannel();
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->keepAlive().listen());
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    m_chooserCalls = 0;
    m_access->setShareFileChooser([this](QWidget *) {
        ++m_chooserCalls;
        return QUrl();
    });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindowRequests::cleanup()
{
    m_access.reset();
    m_window.reset();
    m_box.reset();
}

// A newer receiver, through the messenger, whose modes the box reports.
void TestMainWindowRequests::connectToBox()
{
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("Box"), false, false,
        true, false, true, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
}

// A line from the box, handled by the window before this returns.
void TestMainWindowRequests::boxSays(const QByteArray &line)
{
    QSignalSpy statuses(m_window.get(), &CorvaneMainWindow::signalNotifyStatus);
    m_box->messenger().sendLine(line);
    QVERIFY2(waitUntil([&] { return !statuses.isEmpty(); }, kWaitMs), line.constData());
}

void TestMainWindowRequests::setCastMode(int castMode)
{
    boxSays(QStringLiteral(R"({"castMode":%1})").arg(castMode).toUtf8());
}

void TestMainWindowRequests::connectAndAsk(int castMode, int mirrorMode, Ask how)
{
    connectToBox();
    if (castMode >= 0)
        setCastMode(castMode);
    if (mirrorMode >= 0)
        boxSays(QStringLiteral(R"({"mirrorMode":%1})").arg(mirrorMode).toUtf8());
    ask(how);
}

void TestMainWindowRequests::ask(Ask how)
{
    switch (how) {
    case Ask::MirrorButton: QTest::mouseClick(ui()->btn_mirror, Qt::LeftButton); break;
    case Ask::MirrorControlButton: QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton); break;
    case Ask::ShareTab: m_window->slotTabChooseWidgetChecked(3); break;
    case Ask::FullScreen: emit m_window->signalNotifyStatus(STATUS_FULL_SCREEN_REQUEST); break;
    }
}

QWidget *TestMainWindowRequests::notice(const QString &className) const
{
    for (QWidget *candidate : m_access->notices())
        if (QLatin1String(candidate->metaObject()->className()) == className)
            return candidate;
    return nullptr;
}

// The presenter clicks a button of a visible notice.
void TestMainWindowRequests::clickOn(const QString &noticeClass, const char *button)
{
    QWidget *shown = notice(noticeClass);
    QVERIFY2(shown && shown->isVisible(), qPrintable(noticeClass));
    auto *pushButton = shown->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(pushButton, button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

// Mirroring runs and the box has its SETUP.
bool TestMainWindowRequests::waitForMirroring()
{
    return m_access->isMirroring() && m_box->controlSession()->waitForRequest("SETUP", kWaitMs);
}

int TestMainWindowRequests::setupCount() const
{
    int count = 0;
    for (const BoxControlSession::Request &request : m_box->controlSession()->requests())
        count += request.method == "SETUP" ? 1 : 0;
    return count;
}

// Every kind of request in each mode that asks: what the box gets, the wait and its
// notice; then the box's answer: the wait ends and the answer's notice or action follows.
void TestMainWindowRequests::answersByKind_data()
{
    QTest::addColumn<AnswerRow>("row");
    const QString request = QStringLiteral("MirrorRequestToastDialog");
    const QString previewQueue = QStringLiteral("MirrorPreviewRequestToastDialog");
    const QString refused = QStringLiteral("MirrorRequestRefusedToastDialog");
    const QString controlRefused = QStringLiteral("MirrorControlRefusedToastDialog");
    const QString timedOut = QStringLiteral("MirrorRequestTimeoutToastDialog");
    const QByteArray mirror = "\"requestCast\": 7";
    const QByteArray control = "\"requestCast\": 9";
    const QByteArray fullScreen = "\"requestCast\": 8";
    const QByteArray share = "\"requestCast\": 0";
    const auto add = [](const char *name, AnswerRow row) { QTest::newRow(name) << row; };

    add("mirror, moderator: refused", { Ask::MirrorButton, 2, -1, mirror, 9000, request, 0, refused, Outcome::Nothing });
    add("mirror, moderator: allowed", { Ask::MirrorButton, 2, -1, mirror, 9000, request, 1, {}, Outcome::Mirroring });
    add("mirror, preview queue: timed out at the box",
        { Ask::MirrorButton, 4, -1, mirror, 14000, previewQueue, 2, timedOut, Outcome::Nothing });
    add("mirror, preview queue: allowed",
        { Ask::MirrorButton, 4, -1, mirror, 14000, previewQueue, 1, {}, Outcome::Mirroring });
    add("mirror control: refused",
        { Ask::MirrorControlButton, -1, 3, control, 9000, request, 0, controlRefused, Outcome::Nothing });
    add("mirror control: timed out shows the general notice",
        { Ask::MirrorControlButton, -1, 3, control, 9000, request, 2, timedOut, Outcome::Nothing });
    add("mirror control: allowed", { Ask::MirrorControlButton, -1, 3, control, 9000, request, 1, {}, Outcome::Preview });
    add("full screen: refused shows nothing",
        { Ask::FullScreen, 2, -1, fullScreen, 9000, request, 0, {}, Outcome::Nothing });
    add("full screen: allowed", { Ask::FullScreen, 2, -1, fullScreen, 9000, request, 1, {}, Outcome::Nothing });
    add("share, moderator: refused", { Ask::ShareTab, 2, -1, share, 9000, request, 0, refused, Outcome::Nothing });
    add("share, preview queue waits as long as the moderator: allowed",
        { Ask::ShareTab, 4, -1, share, 9000, request, 1, {}, Outcome::FileChooser });
}

void TestMainWindowRequests::answersByKind()
{
    QFETCH(AnswerRow, row);
    connectAndAsk(row.castMode, row.mirrorMode, row.ask);
    QVERIFY(waitUntil([&] { return boxLines(row.boxGets) == 1; }, kWaitMs));
    QCOMPARE(m_access->visibleNotices(), QStringList { row.waitingNotice });
    QVERIFY(m_access->requestTimer()->isActive());
    QCOMPARE(m_access->requestTimer()->interval(), row.waitMs);

    boxSays(QStringLiteral(R"({"replyCastRequest":%1})").arg(row.answer).toUtf8());
    QVERIFY(!m_access->requestTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), row.noticeAfter.isEmpty() ? QStringList() : QStringList { row.noticeAfter });
    switch (row.outcome) {
    case Outcome::Mirroring:
        QVERIFY(waitForMirroring());
        break;
    case Outcome::Preview:
        QVERIFY(!m_access->isMirroring());
        QVERIFY(m_access->previewStarted());
        break;
    case Outcome::FileChooser:
        QCOMPARE(m_chooserCalls, 1);
        break;
    case Outcome::Nothing:
        QVERIFY(!m_access->isMirroring());
        QVERIFY(!m_access->previewStarted());
        QCOMPARE(m_chooserCalls, 0);
        break;
    }
}

// Refused, the presenter asks again from the refusal notice: the same request, its wait
// and notice following the cast mode of the moment; Cancel on a refused share request
// puts the tabs back.
void TestMainWindowRequests::refusedThenAskedAgain()
{
    connectToBox();
    setCastMode(2);
    ask(Ask::MirrorButton);
    boxSays(R"({"replyCastRequest":0})");
    clickOn(QStringLiteral("MirrorRequestRefusedToastDialog"), "btn_op_request");
    QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_AGAIN));
    QVERIFY(waitUntil([&] { return boxLines("\"requestCast\": 7") == 2; }, kWaitMs));
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorRequestToastDialog" });
    QCOMPARE(m_access->requestTimer()->interval(), 9000);

    // The box moves its requests to the preview queue, refuses again; asked again.
    setCastMode(4);
    boxSays(R"({"replyCastRequest":0})");
    clickOn(QStringLiteral("MirrorRequestRefusedToastDialog"), "btn_op_request");
    QVERIFY(waitUntil([&] { return boxLines("\"requestCast\": 7") == 3; }, kWaitMs));
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorPreviewRequestToastDialog" });
    QCOMPARE(m_access->requestTimer()->interval(), 14000);

    // Timed out at the box; the presenter gives up: nothing more is sent.
    boxSays(R"({"replyCastRequest":2})");
    clickOn(QStringLiteral("MirrorRequestTimeoutToastDialog"), "btn_op_cancel");
    QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_AGAIN_CANCEL));
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QTest::qWait(300);
    QCOMPARE(boxLines("requestCast"), 3);
    QCOMPARE(boxLines("cancelCastRequest"), 0);

    // A refused share request given up: back on the connect tab.
    setCastMode(2);
    ask(Ask::ShareTab);
    QVERIFY(ui()->widget_choose_share_items->isChecked());
    boxSays(R"({"replyCastRequest":0})");
    clickOn(QStringLiteral("MirrorRequestRefusedToastDialog"), "btn_op_cancel");
    QVERIFY(ui()->widget_choose_connect->isChecked());
    QVERIFY(!ui()->widget_choose_share_items->isChecked());
    QCOMPARE(m_chooserCalls, 0);
}

// Cancel on a waiting notice withdraws the request; an "allowed" arriving afterwards starts
// nothing. A withdrawn share request puts the tabs back.
void TestMainWindowRequests::cancelledWaits()
{
    connectToBox();
    setCastMode(2);
    ask(Ask::ShareTab);
    clickOn(QStringLiteral("MirrorRequestToastDialog"), "btn_close");
    QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_CANCEL));
    QVERIFY(waitUntil([&] { return boxLines("cancelCastRequest") == 1; }, kWaitMs));
    QVERIFY(!m_access->requestTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QVERIFY(ui()->widget_choose_connect->isChecked());
    QVERIFY(!ui()->widget_choose_share_items->isChecked());

    setCastMode(4);
    ask(Ask::MirrorButton);
    clickOn(QStringLiteral("MirrorPreviewRequestToastDialog"), "btn_op_cancel");
    QVERIFY(waitUntil([&] { return boxLines("cancelCastRequest") == 2; }, kWaitMs));
    QVERIFY(!m_access->requestTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QVERIFY(!m_access->isMirroring());

    boxAnswersTooLate(1);
    QVERIFY(!m_access->isMirroring());
    QCOMPARE(setupCount(), 0);
    QCOMPARE(m_chooserCalls, 0);
}

// The box's answer to a request whose wait has ended, and the window's state afterwards:
// nothing starts, no status is handled, and the notice showing (the time-out notice, or
// none after a cancel) stays as it is.
void TestMainWindowRequests::boxAnswersTooLate(int answer)
{
    LogCapture log;
    const int status = m_window->currentStatus();
    const QStringList notices = m_access->visibleNotices();
    m_box->messenger().sendLine(QStringLiteral(R"({"replyCastRequest":%1})").arg(answer).toUtf8());
    QVERIFY(log.waitFor(
        QStringLiteral("CorvaneMainWindow::dealRequestReply answer %1 with no request awaited, ignored").arg(answer),
        kWaitMs));
    QTest::qWait(300); // a mirroring session would have sent its SETUP by now
    QCOMPARE(m_window->currentStatus(), status);
    QCOMPARE(m_access->visibleNotices(), notices);
    QVERIFY(!m_access->requestTimer()->isActive());
}

// Every kind whose wait ended, by Cancel or by its timer, and each answer the box may give
// too late: none is acted on.
void TestMainWindowRequests::lateAnswersAreIgnored_data()
{
    QTest::addColumn<LateAnswerRow>("row");
    const auto add = [](const char *name, LateAnswerRow row) { QTest::newRow(name) << row; };
    add("mirror, moderator, cancelled: allowed", { Ask::MirrorButton, 2, -1, WaitEnd::Cancel, 1 });
    add("mirror, preview queue, timed out: allowed", { Ask::MirrorButton, 4, -1, WaitEnd::TimeOut, 1 });
    add("mirror, moderator, timed out: refused", { Ask::MirrorButton, 2, -1, WaitEnd::TimeOut, 0 });
    add("mirror, moderator, timed out: timed out at the box", { Ask::MirrorButton, 2, -1, WaitEnd::TimeOut, 2 });
    add("mirror control, cancelled: allowed", { Ask::MirrorControlButton, -1, 3, WaitEnd::Cancel, 1 });
    add("mirror control, timed out: allowed", { Ask::MirrorControlButton, -1, 3, WaitEnd::TimeOut, 1 });
    add("mirror control, cancelled: refused", { Ask::MirrorControlButton, -1, 3, WaitEnd::Cancel, 0 });
    add("share, cancelled: allowed", { Ask::ShareTab, 2, -1, WaitEnd::Cancel, 1 });
    add("share, timed out: allowed", { Ask::ShareTab, 4, -1, WaitEnd::TimeOut, 1 });
}

void TestMainWindowRequests::lateAnswersAreIgnored()
{
    QFETCH(LateAnswerRow, row);
    connectAndAsk(row.castMode, row.mirrorMode, row.ask);
    QVERIFY(m_access->requestTimer()->isActive());
    const QString waiting = m_access->visibleNotices().value(0);
    if (row.end == WaitEnd::Cancel) {
        clickOn(waiting, "btn_close");
        QVERIFY(waitUntil([&] { return boxLines("cancelCastRequest") == 1; }, kWaitMs));
        QCOMPARE(m_access->visibleNotices(), QStringList());
    } else {
        // The real timer, run out early: its full lengths are waitsRunOut's.
        m_access->requestTimer()->start(10);
        QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_REQUEST_TIMEOUT; }, kWaitMs));
        QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorRequestTimeoutToastDialog" });
    }

    boxAnswersTooLate(row.answer);
    QVERIFY(!m_access->isMirroring());
    QCOMPARE(setupCount(), 0);
    QVERIFY(!m_access->previewStarted());
    QCOMPARE(m_chooserCalls, 0);

    // Asked again from the time-out notice, the next answer counts.
    if (row.end == WaitEnd::TimeOut) {
        clickOn(QStringLiteral("MirrorRequestTimeoutToastDialog"), "btn_op_request");
        QCOMPARE(m_access->visibleNotices(), QStringList { waiting });
        boxSays(R"({"replyCastRequest":0})");
        QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_REFUSED));
        QVERIFY(!m_access->visibleNotices().contains(waiting));
    }
}

// A mirror request asked again while the box's cast mode asks for no wait goes out without
// timer or notice; its first answer is still awaited and acted on, a second one is not.
void TestMainWindowRequests::requestWithoutWaitTakesItsFirstAnswer()
{
    connectToBox();
    setCastMode(2);
    ask(Ask::MirrorButton);
    boxSays(R"({"replyCastRequest":0})");
    setCastMode(3);
    clickOn(QStringLiteral("MirrorRequestRefusedToastDialog"), "btn_op_request");
    QVERIFY(waitUntil([&] { return boxLines("\"requestCast\": 7") == 2; }, kWaitMs));
    QVERIFY(!m_access->requestTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), QStringList());

    boxSays(R"({"replyCastRequest":1})");
    QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_ALLOWED));
    QVERIFY(waitForMirroring());
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_MIRROR_SUCCESS; }, kWaitMs));
    emit m_window->signalNotifyStatus(STATUS_MIRROR_STOP);
    QVERIFY(!m_access->isMirroring());
    const int setups = setupCount();

    boxAnswersTooLate(1);
    QVERIFY(!m_access->isMirroring());
    QCOMPARE(setupCount(), setups);
}

// Unanswered requests and invitations end by their timers: 9000 ms for the moderator,
// 14000 ms for the preview queue (mirroring only; sharing waits 9000 ms there too),
// 10000 ms for an invitation, which is then answered 2. One function: the waits overlap
// where they can.
void TestMainWindowRequests::waitsRunOut()
{
    const auto expectWait = [](const QElapsedTimer &clock, int waitMs) {
        // Coarse timers may fire up to 5% early; a loaded machine makes them late.
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= waitMs * 94 / 100 && elapsed <= waitMs + 4000, qPrintable(QString::number(elapsed)));
    };
    const auto timedOut = [&] { return m_access->visibleNotices().contains("MirrorRequestTimeoutToastDialog"); };
    connectToBox();
    QElapsedTimer clock;

    setCastMode(2);
    ask(Ask::MirrorButton);
    clock.start();
    QVERIFY(waitUntil(timedOut, 9000 + kWaitMs));
    expectWait(clock, 9000);
    QCOMPARE(m_window->currentStatus(), int(STATUS_REQUEST_TIMEOUT));
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorRequestTimeoutToastDialog" });
    QVERIFY(!m_access->requestTimer()->isActive());
    clickOn(QStringLiteral("MirrorRequestTimeoutToastDialog"), "btn_op_cancel");

    // The preview queue's longer wait, with an unanswered invitation meanwhile.
    setCastMode(4);
    ask(Ask::MirrorButton);
    clock.start();
    boxSays(R"({"inviteCast":"Teacher"})");
    QElapsedTimer invited;
    invited.start();
    QCOMPARE(m_access->visibleNotices(),
        QStringList({ "MirrorPreviewRequestToastDialog", "MirrorInviteToastDialog" }));
    QVERIFY(waitUntil([&] { return boxLines("\"replyCastInvite\": 2") == 1; }, 10000 + kWaitMs));
    expectWait(invited, 10000);
    QVERIFY(!m_access->inviteTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorPreviewRequestToastDialog" });
    QVERIFY(waitUntil(timedOut, 14000 + kWaitMs));
    expectWait(clock, 14000);
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorRequestTimeoutToastDialog" });
    clickOn(QStringLiteral("MirrorRequestTimeoutToastDialog"), "btn_op_cancel");

    ask(Ask::ShareTab);
    clock.start();
    QVERIFY(waitUntil(timedOut, 9000 + kWaitMs));
    expectWait(clock, 9000);
    // Nothing but the requests went out: no cancel, no answer to the invitation but 2.
    QCOMPARE(boxLines("requestCast"), 3);
    QCOMPARE(boxLines("cancelCastRequest"), 0);
    QCOMPARE(boxLines("replyCastInvite"), 1);
    QVERIFY(!m_access->isMirroring());
}

// The receiver drops the session while a request and an invitation wait: neither wait may
// run out on the connect page afterwards, nor a notice offer to answer.
void TestMainWindowRequests::sessionEndTakesItsWaitsAlong()
{
    connectToBox();
    setCastMode(2);
    ask(Ask::MirrorButton);
    boxSays(R"({"inviteCast":"Teacher"})");
    QCOMPARE(m_access->visibleNotices(), QStringList({ "MirrorRequestToastDialog", "MirrorInviteToastDialog" }));
    boxSays(R"({"disconnectClient":"N"})");
    QCOMPARE(m_window->currentStatus(), int(STATUS_DISCONNECTED));
    QVERIFY(!m_access->requestTimer()->isActive());
    QVERIFY(!m_access->inviteTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), QStringList());

    // A refusal notice still up when the session ends goes too.
    connectToBox();
    setCastMode(2);
    ask(Ask::MirrorButton);
    boxSays(R"({"replyCastRequest":0})");
    emit m_window->signalNotifyStatus(STATUS_DISCONNECTED);
    QCOMPARE(m_access->visibleNotices(), QStringList());
}

// With the setting missing (or not 0) an invitation starts mirroring at once, stops a
// running preview first and answers 1; the setting is read afresh at every invitation.
// While mirroring, invitations are ignored: nothing shown, nothing sent.
void TestMainWindowRequests::invitationsAcceptedWithoutAsking()
{
    connectToBox();
    boxSays(R"({"inviteCast":"Teacher"})");
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorInviteToastDialog" });
    boxSays(R"({"cancelCastInvite":"N"})");
    QCOMPARE(m_access->visibleNotices(), QStringList());

    boxSays(R"({"mirrorMode":1})");
    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QVERIFY(m_access->previewStarted());

    removeSetting(kAutoAccept);
    boxSays(R"({"inviteCast":"Teacher"})");
    QCOMPARE(m_window->currentStatus(), int(STATUS_INVITE_CAST_ACCEPT));
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QVERIFY(!m_access->previewStarted());
    QVERIFY(waitForMirroring());
    QVERIFY(waitUntil([&] { return boxLines("\"replyCastInvite\": 1") == 1; }, kWaitMs));
    QVERIFY(!m_access->inviteTimer()->isActive());

    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_MIRROR_SUCCESS; }, kWaitMs));
    LogCapture log;
    saveSetting(kAutoAccept, QStringLiteral("0"));
    const int setups = setupCount();
    boxSays(R"({"inviteCast":"Teacher"})");
    QVERIFY(log.waitFor(QStringLiteral("STATUS_INVITE_CAST is Mirroring return!")));
    QTest::qWait(500);
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QVERIFY(!m_access->inviteTimer()->isActive());
    QCOMPARE(boxLines("replyCastInvite"), 1);
    QVERIFY(m_access->isMirroring());
    QCOMPARE(setupCount(), setups);
}

void TestMainWindowRequests::invitationAnsweredOnTheNotice_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("mirrors");
    QTest::newRow("accept") << QByteArray("btn_op_accept") << QByteArray("\"replyCastInvite\": 1") << true;
    QTest::newRow("refuse") << QByteArray("btn_op_refuse") << QByteArray("\"replyCastInvite\": 0") << false;
    QTest::newRow("close") << QByteArray("btn_close") << QByteArray("\"replyCastInvite\": 0") << false;
}

void TestMainWindowRequests::invitationAnsweredOnTheNotice()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, reply);
    QFETCH(bool, mirrors);
    connectToBox();
    boxSays(R"({"inviteCast":"Teacher"})");
    QCOMPARE(m_access->inviteTimer()->interval(), 10000);
    clickOn(QStringLiteral("MirrorInviteToastDialog"), button.constData());
    QVERIFY(!m_access->inviteTimer()->isActive());
    QCOMPARE(m_access->visibleNotices(), QStringList());
    QVERIFY(waitUntil([&] { return boxLines(reply) == 1; }, kWaitMs));
    if (mirrors) {
        QVERIFY(waitForMirroring());
    } else {
        QTest::qWait(300);
        QVERIFY(!m_access->isMirroring());
    }
    QCOMPARE(boxLines("replyCastInvite"), 1);
}

// Every notice the window shows stands centred on the whole window, the halves truncated,
// some shifted right by a design offset times the scale, the sum truncated.
void TestMainWindowRequests::noticesCentredOnTheWindow_data()
{
    QTest::addColumn<PlacementRow>("row");
    const auto add = [](const char *name, PlacementRow row) { QTest::newRow(name) << row; };
    add("connection failed", { -1, -1, -1, { STATUS_CONNECT_FAILED }, "ConnectFailedToastDialog", 14 });
    add("mirroring disabled", { 0, -1, -1, { STATUS_MIRROR_START }, "MirrorDisableToastWidget", 8 });
    add("sharing disabled", { 0, -1, -1, { STATUS_SHARE_ITEMS }, "MirrorFileDisableToastWidget", 8 });
    add("request", { 2, -1, -1, { STATUS_MIRROR_START }, "MirrorRequestToastDialog", 0 });
    add("preview-queue request", { 4, -1, -1, { STATUS_MIRROR_START }, "MirrorPreviewRequestToastDialog", 0 });
    add("refused", { -1, -1, 0, { STATUS_REQUEST_REFUSED }, "MirrorRequestRefusedToastDialog", 0 });
    add("control refused", { -1, -1, 1, { STATUS_REQUEST_REFUSED }, "MirrorControlRefusedToastDialog", 0 });
    add("timed out", { -1, -1, 0, { STATUS_REQUEST_TIMEOUT }, "MirrorRequestTimeoutToastDialog", 0 });
    add("invitation", { -1, -1, -1, { STATUS_INVITE_CAST }, "MirrorInviteToastDialog", 0 });
    add("preview contradicts mirroring",
        { 1, 1, -1, { STATUS_MIRROR_CONTROL_START, STATUS_MIRROR_START }, "MirrorContradictToastDialog", 0 });
}

void TestMainWindowRequests::noticesCentredOnTheWindow()
{
    QFETCH(PlacementRow, row);
    connectToBox();
    m_window->move(37, 51);
    QVERIFY(waitUntil([&] { return m_window->geometry().topLeft() == QPoint(37, 51); }, kWaitMs));
    m_access->setModes(row.castMode, row.mirrorMode, -1);
    if (row.pendingKind >= 0)
        m_access->setPendingRequestKind(row.pendingKind);
    for (int code : row.codes)
        emit m_window->signalNotifyStatus(code);

    QWidget *shown = notice(row.notice);
    QVERIFY(shown && shown->isVisible());
    const QRect window = m_window->geometry();
    const float scale = float(Scale::factor());
    const int x = int(window.x() + (window.width() - shown->width()) / 2 + row.offsetDesign * scale);
    const int y = window.y() + (window.height() - shown->height()) / 2;
    QVERIFY(waitUntil([&] { return shown->pos() == QPoint(x, y); }, kWaitMs));
}

// Mirroring and sharing both switched off: only the last of the two notices stays up.
void TestMainWindowRequests::disabledNoticesOneAtATime()
{
    connectToBox();
    setCastMode(0);
    ask(Ask::MirrorButton);
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorDisableToastWidget" });
    ask(Ask::ShareTab);
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorFileDisableToastWidget" });
    ask(Ask::MirrorButton);
    QCOMPARE(m_access->visibleNotices(), QStringList { "MirrorDisableToastWidget" });
    QCOMPARE(boxLines("requestCast"), 0);
}

QTEST_MAIN(TestMainWindowRequests)
#include "test_mainwindow_requests.moc"
