/*
 * Checks what the toasts have in common: the signals sent by each way of closing, silence when
 * shown again or hidden, the frame, and language changes while visible. A logger connects to the
 * signals through Qt's meta objects and notes the toast's visibility at each one, so the order of
 * signalling and closing is tested along with the signal's name. Loops over the shared name list
 * bring a newly listed toast into the Escape, silence, frame and language checks, while the rows
 * for buttons are written by hand.
 */
#include "AllToasts.h"
#include "ToastDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Records every signal a toast declares, in order, with whether the toast was still
// visible while the receiving slot ran (the main window's slots see exactly that).
class SignalLog : public QObject {
    Q_OBJECT
public:
    // Method indexes count inherited methods first, so starting at ToastDialog's own count skips
    // the signals of QDialog and of ToastDialog, such as finished(). Only those added by the
    // concrete toast are logged, and no list of them is needed here.
    explicit SignalLog(ToastDialog *toast)
        : m_toast(toast)
    {
        const QMetaObject *meta = toast->metaObject();
        // Found by its text signature, so record() must remain a slot without parameters in a
        // class with Q_OBJECT; otherwise the index is -1 and nothing connects.
        const QMetaMethod record = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        for (int i = ToastDialog::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(toast, meta->method(i), this, record);
    }
    QStringList entries;

public slots:
    void record()
    {
        // Both objects live in one thread, so this runs inside the emit and reads the visibility
        // of that very moment. The sender calls give a result only while a slot is running for a
        // signal.
        const QMetaMethod signal = sender()->metaObject()->method(senderSignalIndex());
        entries.append(QString::fromLatin1(signal.name()) + (m_toast->isVisible() ? ":visible" : ":hidden"));
    }

private:
    // Not owned. The tests create the toast before the log, so the log goes first and its
    // connections end with it.
    ToastDialog *m_toast;
};

std::unique_ptr<ToastDialog> shownToast(const QString &name)
{
    std::unique_ptr<ToastDialog> toast(makeToast(name));
    toast->showToast();
    // An active window lets a widget inside it hold the focus, which the Escape step uses to
    // choose where the key goes.
    QApplication::setActiveWindow(toast.get());
    return toast;
}

// The texts a presenter reads on a toast, by object name.
QMap<QString, QString> visibleTexts(QWidget *toast)
{
    // Empty texts are left out, so a text that vanishes in translation shows up as a missing key.
    // Object names must be unique within a toast, as a later widget of the same name would replace
    // the earlier entry.
    QMap<QString, QString> texts;
    for (auto *label : toast->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts.insert(label->objectName(), label->text());
    for (auto *button : toast->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            texts.insert(button->objectName(), button->text());
    return texts;
}

} // namespace

class TestToastDialogs : public QObject {
    Q_OBJECT
private slots:
    void eachCloseGivesItsSignals_data();
    void eachCloseGivesItsSignals();
    void showingAgainAndHidingAreSilent();
    void frameIsShared();
    void everyTextFollowsTheLanguage_data();
    void everyTextFollowsTheLanguage();
};

void TestToastDialogs::eachCloseGivesItsSignals_data()
{
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("action"); // a button's object name, or "Escape"
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("result"); // the dialog's result; -1: the toast stays open

    const auto rejected = int(QDialog::Rejected);
    const auto accepted = int(QDialog::Accepted);
    // Signal first, then closed: the main window's slot runs while the toast is visible.
    for (const char *toast : { "MirrorRequestToastDialog", "MirrorPreviewRequestToastDialog" })
        for (const char *button : { "btn_op_cancel", "btn_close" })
            QTest::addRow("%s %s", toast, button) << toast << button << QStringList { "signalCancelRequest:visible" } << rejected;
    // Both buttons cancel here, so even btn_op_ok ends with the rejected result.
    for (const char *button : { "btn_op_ok", "btn_close" })
        QTest::addRow("MirrorContradictToastDialog %s", button)
            << "MirrorContradictToastDialog" << button << QStringList { "signalCancelRequest:visible" } << rejected;

    // Closed first, then the signal.
    for (const char *toast :
         { "MirrorRequestRefusedToastDialog", "MirrorControlRefusedToastDialog", "MirrorRequestTimeoutToastDialog" }) {
        QTest::addRow("%s request", toast) << toast << "btn_op_request" << QStringList { "signalAllowRequestAgain:hidden" }
                                           << accepted;
        // For these toasts btn_close counts as the cancel button: same signal, same result.
        for (const char *button : { "btn_op_cancel", "btn_close" })
            QTest::addRow("%s %s", toast, button)
                << toast << button << QStringList { "signalCancelRequestAgain:hidden" } << rejected;
    }
    QTest::newRow("invite accept") << "MirrorInviteToastDialog" << "btn_op_accept"
                                   << QStringList { "signalAllowInviteCastEvent:hidden" } << accepted;
    for (const char *button : { "btn_op_refuse", "btn_close" })
        QTest::addRow("invite %s", button) << "MirrorInviteToastDialog" << button
                                           << QStringList { "signalDenyInviteCastEvent:hidden" } << rejected;
    QTest::newRow("share error resend") << "ShareItemsErrorToastDialog" << "btn_op_resend"
                                        << QStringList { "signalResendShareItems:hidden" } << accepted;
    for (const char *button : { "btn_op_cancel", "btn_close" })
        QTest::addRow("share error %s", button) << "ShareItemsErrorToastDialog" << button
                                                << QStringList { "signalCancelShareItems:hidden" } << rejected;
    QTest::newRow("PIN ok") << "PassWordToastDialog" << "btn_op_ok"
                            << QStringList { "signalPasswordInputOKEvent:hidden" } << accepted;
    for (const char *button : { "btn_op_cancel", "btn_close" })
        QTest::addRow("PIN %s", button) << "PassWordToastDialog" << button
                                        << QStringList { "signalPasswordInputCancelEvent:hidden" } << rejected;
    // The connection-failed toast only informs: its buttons close it and say nothing.
    for (const char *button : { "btn_op_cancel", "btn_close" })
        QTest::addRow("connect failed %s", button) << "ConnectFailedToastDialog" << button << QStringList {} << rejected;

    // Escape closes a toast silently, through the plain dialog rejection; the PIN toast
    // ignores it.
    for (const QString &toast : allToastNames()) {
        const bool ignoresEscape = toast == QLatin1String("PassWordToastDialog");
        // The empty list requires silence from each toast, including those whose buttons do send a
        // signal on cancelling.
        QTest::addRow("%s Escape", qPrintable(toast)) << toast << "Escape" << QStringList {}
                                                      << (ignoresEscape ? -1 : rejected);
    }
}

void TestToastDialogs::eachCloseGivesItsSignals()
{
    QFETCH(QString, toast);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    QFETCH(int, result);

    const auto dialog = shownToast(toast);
    // Attached after the toast is shown, so the list holds only what the action causes.
    SignalLog log(dialog.get());
    // Rejected is 0 and Accepted is 1, so -1 is neither. If it survives the action, the dialog was
    // not closed with a result, and a real rejection cannot be confused with the initial 0.
    dialog->setResult(-1);
    if (action == QLatin1String("Escape")) {
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused widget, as a user's would, but only if that lies inside this
        // toast; focus held elsewhere or by nothing sends it to the toast itself.
        QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog.get(), Qt::Key_Escape);
    } else {
        auto *button = dialog->findChild<QAbstractButton *>(action);
        // Stops a misspelt button name in a row before the null pointer is used.
        QVERIFY(button);
        button->click();
    }
    // Comparing the whole list also catches a signal sent twice, or a second one from the same
    // click.
    QCOMPARE(log.entries, expected);
    QCOMPARE(dialog->isVisible(), result == -1);
    QCOMPARE(dialog->result(), result);
}

// Showing a visible toast again, or hiding it, tells the main window nothing.
void TestToastDialogs::showingAgainAndHidingAreSilent()
{
    for (const QString &name : allToastNames()) {
        const auto dialog = shownToast(name);
        SignalLog log(dialog.get());
        dialog->showToast();
        QVERIFY2(dialog->isVisible(), qPrintable(name));
        // The connection-failed toast has no hideToast: only the presenter closes it.
        if (name != QLatin1String("ConnectFailedToastDialog")) {
            dialog->hideToast();
            QVERIFY2(!dialog->isVisible(), qPrintable(name));
            // The repeat covers a toast that is already hidden, which must stay hidden and silent
            // too.
            dialog->hideToast();
            QVERIFY2(!dialog->isVisible(), qPrintable(name));
        }
        // The log spans all the calls above; the message joins its entries, so a failure names the
        // signals that were sent.
        QVERIFY2(log.entries.isEmpty(), qPrintable(name + ": " + log.entries.join(',')));
    }
}

void TestToastDialogs::frameIsShared()
{
    for (const QString &name : allToastNames()) {
        std::unique_ptr<ToastDialog> dialog(makeToast(name));
        // The toasts are built by class name, so this ties each object name to its class.
        QCOMPARE(dialog->objectName(), name);
        // Construction alone must not show a toast; that takes showToast().
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
        QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(dialog->isModal());
        // The cast gives null both for a missing effect and for one of another type, so the check
        // below covers the two cases.
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(
            dialog->findChild<QWidget *>(QStringLiteral("widget_main"))->graphicsEffect());
        QVERIFY2(shadow, qPrintable(name));
        QCOMPARE(shadow->blurRadius(), 8.0);
        QCOMPARE(shadow->offset(), QPointF(0, 0));
        QCOMPARE(shadow->color(), QColor(197, 196, 196));
    }
}

void TestToastDialogs::everyTextFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("toast");
    // One row per toast lets the others run on when one fails, and the failure names the toast.
    for (const QString &name : allToastNames())
        QTest::newRow(qPrintable(name)) << name;
}

// A language change while the toast is visible replaces every text in place, and only
// the texts: size and fonts stay. Every text has its Chinese translations.
void TestToastDialogs::everyTextFollowsTheLanguage()
{
    QFETCH(QString, toast);
    const auto dialog = shownToast(toast);
    // Taken before a translator is installed; this is the reference for both languages and for the
    // return to English at the end.
    const QMap<QString, QString> english = visibleTexts(dialog.get());
    const QSize size = dialog->size();
    const QFont titleFont = dialog->findChild<QLabel *>(QStringLiteral("label_title"))->font();
    QVERIFY(!english.isEmpty());

    // The guard removes each translator at the end of its turn, so the second language is also
    // checked against English with the first one gone.
    for (const char *language : { "zh", "tw" }) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/res/res/%1.qm").arg(QLatin1String(language))));
        QCoreApplication::installTranslator(&translator);
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QCoreApplication::processEvents(); // the language change reaches the windows posted

        const QMap<QString, QString> translated = visibleTexts(dialog.get());
        // QMap returns its keys sorted, so equal lists mean that exactly the same widgets have a
        // text.
        QCOMPARE(translated.keys(), english.keys());
        for (const QString &widget : english.keys()) {
            // Only texts of two characters are skipped: "1." passes, while a full sentence ending
            // in a dot must still differ.
            if (english.value(widget).endsWith(QLatin1Char('.')) && english.value(widget).size() == 2)
                continue; // the hint numbers "1." to "3." read alike in every language
            QVERIFY2(translated.value(widget) != english.value(widget),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(language, widget, english.value(widget))));
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_title"))->font(), titleFont);
    }
    // Removing the last translator posted one more language change; it must be processed before
    // the texts are English again.
    QCoreApplication::processEvents();
    QCOMPARE(visibleTexts(dialog.get()), english);
}

QTEST_MAIN(TestToastDialogs)
#include "test_toast_dialogs.moc"
