/*
 * Checks the global hot keys end to end on an X11 display. A second X connection in the same
 * process types keys through XTest and competes with the dialog for key grabs, while signal spies
 * count what the dialog reports. Tests that type keys build the dialog first, then the spies, and
 * only then send input, because a spy counts only what is emitted after it exists. The last test
 * leaves the keyboard alone and compares dialog and font sizes with the table row that fits the
 * current screen.
 */
#include "DialogGetShorCut.h"
#include "DialogShortcut.h"
#include "GlobalShortcut.h"
#include "LogCapture.h"
#include "ScreenRows.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using corvane::platform::GlobalShortcut;
using corvane::test::kWaitMs;

namespace {

// Global because an Xlib error handler is a plain function that gets no user data.
int g_lastXError = 0;

// Xlib's default handler ends the process on a protocol error, so with it a refused key grab would
// stop the whole test program. Here the code is only kept for grab() to read.
int recordXError(Display *, XErrorEvent *event)
{
    g_lastXError = event->error_code;
    return 0;
}

// Another X client: types keys through XTest and can hold keys of its own.
class OtherClient {
public:
    OtherClient()
        : m_display(XOpenDisplay(nullptr))
    {
        // The handler applies to the whole process, not to this connection: errors from Xlib calls
        // on other displays are recorded by it too.
        XSetErrorHandler(recordXError);
    }
    ~OtherClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    // A copy would hold the same display pointer and close the connection a second time.
    OtherClient(const OtherClient &) = delete;
    OtherClient &operator=(const OtherClient &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    void type(const QList<KeySym> &modifiers, KeySym key)
    {
        for (KeySym modifier : modifiers)
            press(modifier, true);
        press(key, true);
        press(key, false);
        // Modifiers come up in reverse order, so for Ctrl+Alt+M the M is released first, then Alt,
        // then Ctrl.
        for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
            press(*it, false);
        // Requests wait in Xlib's buffer until something flushes it; without this the server might
        // not see the keys while the test waits for a signal.
        XSync(m_display, False);
    }
    void tap(KeySym key)
    {
        press(key, true);
        press(key, false);
        XSync(m_display, False);
    }
    // True when the server grants this client the key (BadAccess when another holds it).
    bool grab(KeySym key, unsigned int modifiers)
    {
        g_lastXError = 0;
        XGrabKey(m_display, XKeysymToKeycode(m_display, key), modifiers, DefaultRootWindow(m_display), True,
            GrabModeAsync, GrabModeAsync);
        // XGrabKey itself reports no refusal: the error comes back later. The round trip makes the
        // server handle the request, so any error has reached recordXError before the code is
        // read.
        XSync(m_display, False);
        return g_lastXError == 0;
    }
    void ungrab(KeySym key, unsigned int modifiers)
    {
        XUngrabKey(m_display, XKeysymToKeycode(m_display, key), modifiers, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }

private:
    void press(KeySym key, bool down)
    {
        // XTest sends physical keys, so the symbol is mapped to a keycode and says nothing about
        // Shift or Ctrl; those need presses of their own. CurrentTime is 0, which in this argument
        // means no delay.
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), down ? True : False, CurrentTime);
    }

    Display *m_display;
};

struct HotKeySpies {
    explicit HotKeySpies(DialogShortcut *dialog)
        : start(dialog, &DialogShortcut::signal_start_cast)
        , pause(dialog, &DialogShortcut::signal_pause_cast)
        , mute(dialog, &DialogShortcut::signal_mute)
    {
    }
    QSignalSpy start, pause, mute;
};

// Sees only hot keys that are children of the dialog in the QObject tree, and returns null when
// none has this text.
GlobalShortcut *hotKeyFor(DialogShortcut *dialog, const QString &key)
{
    const auto hotKeys = dialog->findChildren<GlobalShortcut *>();
    for (GlobalShortcut *hotKey : hotKeys) {
        if (hotKey->key().toString() == key)
            return hotKey;
    }
    return nullptr;
}

} // namespace

class TestHotKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(m_other.isOpen());
    }

    // Removes the whole group, so a shortcut saved by one test does not reach the next. The
    // temporary QSettings writes the change out when it is destroyed at the end of the statement.
    void init() { QSettings(settingsFilePath(), QSettings::IniFormat).remove(QStringLiteral("other")); }

    // One press of Ctrl+E anywhere: one start signal; with CapsLock on it still comes.
    void ctrlEStartsOnce()
    {
        DialogShortcut dialog(nullptr);
        HotKeySpies spies(&dialog);
        QVERIFY(hotKeyFor(&dialog, QStringLiteral("Ctrl+E"))->isRegistered());
        m_other.type({ XK_Control_L }, XK_e);
        QVERIFY(spies.start.wait(kWaitMs));
        // wait() returns at the first signal. The extra time lets a wrong second one arrive before
        // the count is compared.
        QTest::qWait(300);
        QCOMPARE(spies.start.count(), 1);
        QCOMPARE(spies.pause.count() + spies.mute.count(), 0);

        m_other.tap(XK_Caps_Lock);
        m_other.type({ XK_Control_L }, XK_e);
        const bool firedWithCapsLock = spies.start.wait(kWaitMs);
        // CapsLock is a toggle on the server, shared by all its clients. It is switched back
        // before the result is checked, because a failing QVERIFY returns at once and would leave
        // it on.
        m_other.tap(XK_Caps_Lock);
        QVERIFY(firedWithCapsLock);
        QCOMPARE(spies.start.count(), 2);

        m_other.type({ XK_Control_L, XK_Alt_L }, XK_m);
        QVERIFY(spies.mute.wait(kWaitMs));
        m_other.type({ XK_Control_L }, XK_p);
        QVERIFY(spies.pause.wait(kWaitMs));
        // E without Ctrl is nobody's hot key.
        m_other.tap(XK_e);
        QTest::qWait(300);
        QCOMPARE(spies.start.count(), 2);
    }

    // A key another client holds cannot be had: the warning names it and it never fires;
    // the other two keys still work.
    void keyHeldElsewhereFails()
    {
        // Must come before the dialog is built, so that the dialog's own registration is the one
        // refused. Only the plain Ctrl variant is taken, and that alone has to make the key count
        // as unregistered.
        QVERIFY(m_other.grab(XK_e, ControlMask));
        LogCapture log;
        DialogShortcut dialog(nullptr);
        HotKeySpies spies(&dialog);
        QCOMPARE(log.count(QStringLiteral("QxtGlobalShortcut failed to register: Ctrl+E")), 1);
        // Counting the bare prefix as well shows that no key besides Ctrl+E failed.
        QCOMPARE(log.count(QStringLiteral("QxtGlobalShortcut failed to register:")), 1);
        QVERIFY(!hotKeyFor(&dialog, QStringLiteral("Ctrl+E"))->isRegistered());
        QVERIFY(hotKeyFor(&dialog, QStringLiteral("Ctrl+P"))->isRegistered());
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btn_start_end"))->text(), QStringLiteral("Ctrl+E"));
        m_other.type({ XK_Control_L }, XK_e);
        // Typed after Ctrl+E on purpose: once the pause signal is here, a start signal from the
        // earlier key would normally have been seen too.
        m_other.type({ XK_Control_L }, XK_p);
        QVERIFY(spies.pause.wait(kWaitMs));
        QCOMPARE(spies.start.count(), 0);
        m_other.ungrab(XK_e, ControlMask);
    }

    // Our keys are given back: with NumLock and CapsLock variants, when the dialog goes
    // and when a key is changed.
    void keysAreGivenBack()
    {
        // A grab matches the modifier state exactly, so a hot key that ignores the locks needs
        // four grabs. With both locks on, Ctrl is 4 | 2 | 16 = 22, which a grab for 4 alone does
        // not match.
        const unsigned int variants[] = { 0, LockMask, Mod2Mask, LockMask | Mod2Mask };
        {
            DialogShortcut dialog(nullptr);
            for (unsigned int lock : variants)
                QVERIFY(!m_other.grab(XK_m, ControlMask | Mod1Mask | lock));
            saveSetting(QStringLiteral("/other/MuteShortcut"), QStringLiteral("NONE"));
            dialog.setShortcutKey();
            for (unsigned int lock : variants) {
                QVERIFY(m_other.grab(XK_m, ControlMask | Mod1Mask | lock));
                m_other.ungrab(XK_m, ControlMask | Mod1Mask | lock);
            }
            // Only the mute key was given up; Ctrl+E must still be held until the dialog is
            // destroyed at the end of this block.
            QVERIFY(!m_other.grab(XK_e, ControlMask | Mod2Mask));
        }
        for (unsigned int lock : variants) {
            QVERIFY(m_other.grab(XK_e, ControlMask | lock));
            m_other.ungrab(XK_e, ControlMask | lock);
        }
    }

    // Both dialogs scale once from the screen's long side (here the width).
    void sizes()
    {
        struct Expected {
            int screen; // width
            QSize dialog;
            int text; // 14 pixels at the design size
            int small; // 12
            int title; // 19
            QSize capture;
            int captureText; // 14
            int captureResult; // 18
        };
        const QList<Expected> table = {
            { 1920, { 370, 430 }, 14, 12, 19, { 314, 197 }, 14, 18 },
            // The capture dialog shrinks here: its threshold and its size use different factors.
            { 2048, { 388, 451 }, 14, 12, 19, { 286, 180 }, 12, 16 },
            { 3840, { 711, 829 }, 27, 23, 37, { 519, 320 }, 23, 30 },
        };
        // Only one row is checked per run, the one for the current screen. A null result means the
        // table has no such row, so it is tested before being dereferenced.
        const Expected *expected = corvane::test::rowForThisScreen(table);
        QVERIFY2(expected, corvane::test::noRowForThisScreen());
        // pixelSize() gives -1 for a font set in points, so these checks also require sizes set in
        // pixels.
        const auto pixels = [](const QWidget *parent, const char *name) {
            return parent->findChild<QWidget *>(QLatin1String(name))->font().pixelSize();
        };
        DialogShortcut dialog(nullptr);
        QCOMPARE(dialog.size(), expected->dialog);
        QCOMPARE(pixels(&dialog, "btn_mute"), expected->text);
        QCOMPARE(pixels(&dialog, "label_start_stop"), expected->text);
        QCOMPARE(pixels(&dialog, "label_to_default"), expected->small);
        QCOMPARE(pixels(&dialog, "label_title"), expected->title);
        QCOMPARE(dialog.captureDialog()->size(), expected->capture);
        QCOMPARE(pixels(dialog.captureDialog(), "label_tip"), expected->captureText);
        QCOMPARE(pixels(dialog.captureDialog(), "btn_ok"), expected->captureText);
        QCOMPARE(pixels(dialog.captureDialog(), "label_result"), expected->captureResult);
    }

private:
    // Stays connected for the whole run, so a grab not released in one test would still block the
    // key in the next.
    OtherClient m_other;
};

QTEST_MAIN(TestHotKeys)
#include "test_hot_keys.moc"
