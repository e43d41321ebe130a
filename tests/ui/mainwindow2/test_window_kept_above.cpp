// Keeping the main window above the others for a moment, through the window manager's
// state hints: a listener on the root window stands in for the window manager.
#include "TestEnv.h"
#include "WindowKeptAbove.h"
#include "WindowStacking.h"

#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <thread>

using namespace corvane::test;

namespace {

// Records the _NET_WM_STATE requests sent to the root window, as a window manager gets them.
class StateRequestListener {
public:
    struct Request {
        // Taken when poll() reads the event, not when it was sent, so it can be late but not
        // early.
        qint64 atMs;
        unsigned long window;
        long action; // 0 remove, 1 add
        Atom state;
    };

    StateRequestListener()
        : m_display(XOpenDisplay(nullptr))
    {
        m_clock.start();
        if (!m_display)
            return;
        // Requests for a window's state are sent to the root window with the substructure masks,
        // so this mask receives them. Unlike the redirect mask, which a single client may hold, it
        // works beside a running window manager.
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        // Waits until the server has processed the selection. Without it, a request sent right
        // after construction over another connection could be missed.
        XSync(m_display, False);
        m_netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
        above = XInternAtom(m_display, "_NET_WM_STATE_ABOVE", False);
    }
    ~StateRequestListener()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool isOpen() const { return m_display != nullptr; }

    // Needs an open display. XPending() also flushes and reports what has arrived, so XNextEvent()
    // is called only when it can't block. Data field 0 is the action and field 1 the first state;
    // a second state in the same message is not recorded.
    void poll()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == m_netWmState)
                requests.append({ m_clock.elapsed(), event.xclient.window, event.xclient.data.l[0],
                                  static_cast<Atom>(event.xclient.data.l[1]) });
        }
    }

    // The count is the total in the list since it was last cleared, not the number of new
    // requests.
    bool waitForRequests(int count, int timeoutMs)
    {
        return waitUntil([&] { poll(); return requests.size() >= count; }, timeoutMs);
    }

    QList<Atom> stateProperty(unsigned long window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char *data = nullptr;
        QList<Atom> atoms;
        // The length of 64 is in 32-bit units, so up to 64 atoms are read. If the window lacks the
        // property, the list stays empty. Xlib returns 32-bit items as unsigned long, which is 8
        // bytes on 64-bit systems, hence the cast below.
        if (XGetWindowProperty(m_display, window, m_netWmState, 0, 64, False, XA_ATOM, &type, &format, &count,
                               &remaining, &data) == Success && data) {
            for (unsigned long i = 0; i < count; ++i)
                atoms.append(reinterpret_cast<unsigned long *>(data)[i]);
            XFree(data);
        }
        return atoms;
    }

    qint64 nowMs() const { return m_clock.elapsed(); }

    QList<Request> requests;
    Atom above = None;

private:
    Display *m_display;
    Atom m_netWmState = None;
    QElapsedTimer m_clock;
};

// Listing the folder takes a descriptor itself; it is in both counts and cancels out. QDir::System
// is needed because the links of sockets point to no existing file and would otherwise be left
// out.
int openDescriptors()
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    return int(descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

} // namespace

class TestWindowKeptAbove : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestApplication(); }

    void shownWindowIsAboveForOneSecond()
    {
        StateRequestListener manager;
        QVERIFY(manager.isOpen());
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing the window may cause state requests of its own. They are read and dropped, so
        // that index 0 below is the first request of keepAboveBriefly().
        manager.poll();
        manager.requests.clear();

        const qint64 startMs = manager.nowMs();
        keepAboveBriefly(&window, 1000);
        QVERIFY(manager.waitForRequests(1, kWaitMs));
        QCOMPARE(manager.requests.at(0).window, static_cast<unsigned long>(window.winId()));
        QCOMPARE(manager.requests.at(0).action, 1L);
        QCOMPARE(manager.requests.at(0).state, manager.above);

        QVERIFY(manager.waitForRequests(2, kWaitMs));
        QCOMPARE(manager.requests.at(1).window, static_cast<unsigned long>(window.winId()));
        QCOMPARE(manager.requests.at(1).action, 0L);
        QCOMPARE(manager.requests.at(1).state, manager.above);
        const qint64 heldMs = manager.requests.at(1).atMs - startMs;
        // Only the lower limit is checked, since a loaded machine may deliver the removal late.
        QVERIFY2(heldMs >= 1000, qPrintable(QString::number(heldMs)));
        QVERIFY(window.isVisible());
    }

    void hiddenWindowIsShownAndAbove()
    {
        StateRequestListener manager;
        QWidget window;
        window.resize(200, 100);
        // The window has not been shown, so the call itself has to make it visible.
        keepAboveBriefly(&window, 1000);
        QVERIFY(window.isVisible());
        QVERIFY(manager.waitForRequests(2, kWaitMs));
        QCOMPARE(manager.requests.last().action, 0L);
    }

    void unmappedWindowCarriesTheStateProperty()
    {
        StateRequestListener manager;
        QWidget window;
        // A window that isn't mapped has its state in the property, which the window manager reads
        // on mapping, so the test looks there and not for a message.
        const unsigned long handle = window.winId(); // native, never mapped
        QVERIFY(corvane::platform::setKeptAbove(handle, true));
        QVERIFY(manager.stateProperty(handle).contains(manager.above));
        // Setting the state twice must not add the atom twice: the count stays 1, and one removal
        // is enough.
        QVERIFY(corvane::platform::setKeptAbove(handle, true));
        QCOMPARE(manager.stateProperty(handle).count(manager.above), 1);
        QVERIFY(corvane::platform::setKeptAbove(handle, false));
        QVERIFY(!manager.stateProperty(handle).contains(manager.above));
    }

    // Each request goes over a connection that is closed on return: a thread that raises a
    // window now and then (the GUI thread does at every stop of mirroring) holds no X
    // connection afterwards.
    void requestLeavesNoConnectionOpen()
    {
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const quintptr handle = window.winId();
        int before = -1;
        int after = -1;
        bool accepted = false;
        // A fresh thread would reveal a connection cached per thread. The main thread waits in
        // join() and so opens nothing meanwhile that would change the process-wide count.
        std::thread asking([&] {
            before = openDescriptors();
            accepted = corvane::platform::setKeptAbove(handle, true) && corvane::platform::setKeptAbove(handle, false);
            // Counted while the thread still lives, before cleanup at its end could hide a
            // connection left open.
            after = openDescriptors();
        });
        asking.join();
        QVERIFY(accepted);
        QCOMPARE(after, before);
    }

    void unknownWindowIsRefused()
    {
        QVERIFY(!corvane::platform::setKeptAbove(0, true));
        // Xlib's default handler ends the process on a bad window error, so getting false back
        // also shows that the error was caught.
        QVERIFY(!corvane::platform::setKeptAbove(0x7ffffff0, true));
    }
};

QTEST_MAIN(TestWindowKeptAbove)
#include "test_window_kept_above.moc"
