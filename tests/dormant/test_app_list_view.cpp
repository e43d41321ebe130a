/*
 * Creates bare windows on the X server over a connection of its own, builds an AppListView and
 * checks which windows it lists, in what order, and with which text and icon. XWindows sets only
 * the properties a test asks for; sync() must follow before the list is built, because Xlib
 * buffers requests and the list reads the server independently. One test leaves the root without a
 * stacking list, the other sets one and has to remove it again.
 */
#include "AppListView.h"
#include "TestEnv.h"

#include <QtTest>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Windows made directly on the X server, with exactly the properties a test names.
class XWindows {
public:
    // A null name makes Xlib take the display from the DISPLAY variable. The result is null if
    // that fails, so a test checks isOpen() before any other call.
    XWindows()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    // Closing the connection makes the server destroy the windows created over it. Tests need not
    // destroy them one by one, and none are left for the next test.
    ~XWindows()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    // A copy would close the same display a second time.
    XWindows(const XWindows &) = delete;
    XWindows &operator=(const XWindows &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    Window create(bool map = true, bool overrideRedirect = false)
    {
        XSetWindowAttributes attributes {};
        // An override-redirect window is one that window managers leave alone, such as a menu.
        // Only this field is read, because the mask in the call names no other.
        attributes.override_redirect = overrideRedirect ? True : False;
        const Window window = XCreateWindow(m_display, DefaultRootWindow(m_display), 10, 10, 120, 80, 0, CopyFromParent,
            InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        if (map)
            XMapWindow(m_display, window);
        return window;
    }
    void setUtf8Name(Window window, const QByteArray &name)
    {
        // With format 8 the length counts bytes, so name.size() fits for text beyond ASCII too.
        XChangeProperty(m_display, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
            reinterpret_cast<const unsigned char *>(name.constData()), name.size());
    }
    void setLatin1Name(Window window, const QByteArray &name)
    {
        XChangeProperty(m_display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
            reinterpret_cast<const unsigned char *>(name.constData()), name.size());
    }
    void setType(Window window, const char *type)
    {
        // Format 32 data is handed to Xlib as C longs, also where a long has 64 bits. An Atom is
        // an unsigned long, so its address can be passed as it is; a 32-bit integer would not do.
        const Atom value = atom(type);
        XChangeProperty(m_display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char *>(&value), 1);
    }
    void setTransientFor(Window window, Window owner) { XSetTransientForHint(m_display, window, owner); }
    // Icons as _NET_WM_ICON lists them: width, height, pixels, for each size.
    void setIcon(Window window, const QVector<unsigned long> &data)
    {
        // The length counts numbers, not bytes: a single icon of side 16 has 2 + 256 = 258.
        XChangeProperty(m_display, window, atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    }
    // What a window manager keeps on the root: its clients, bottom of the stack first.
    void setClientList(const QVector<Window> &clients)
    {
        // Copied into unsigned longs, the element type Xlib expects for format 32.
        QVector<unsigned long> ids;
        for (Window window : clients)
            ids.append(window);
        XChangeProperty(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW, 32,
            PropModeReplace, reinterpret_cast<const unsigned char *>(ids.constData()), ids.size());
    }
    // The root window does not belong to this connection, so the property would outlive it and
    // decide what later lists show.
    void clearClientList() { XDeleteProperty(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST_STACKING")); }
    void destroy(Window window) { XDestroyWindow(m_display, window); }
    // Waits until the server has handled all requests sent so far. Flushing alone would leave open
    // whether the windows exist yet.
    void sync() { XSync(m_display, False); }

private:
    // False creates an atom that does not exist yet, so this works on a server where no one has
    // used the name before.
    Atom atom(const char *name) { return XInternAtom(m_display, name, False); }
    Display *m_display;
};

QVector<unsigned long> solidIcon(int side, unsigned long argb)
{
    // The size comes twice, as width and height, followed by side * side equal pixels written as
    // 0xAARRGGBB.
    QVector<unsigned long> data { static_cast<unsigned long>(side), static_cast<unsigned long>(side) };
    data.insert(data.size(), side * side, argb);
    return data;
}

} // namespace

class TestAppListView : public QObject {
    Q_OBJECT
private slots:
    void listsTheApplicationWindows()
    {
        XWindows x;
        QVERIFY(x.isOpen());
        const Window titled = x.create();
        x.setUtf8Name(titled, QByteArray("Quarterly report \xe2\x80\x94 Editor"));
        // Two sizes in one property, green at 16 and red at 32, so the colour tells later which
        // one was taken.
        x.setIcon(titled, solidIcon(16, 0xff00ff00) + solidIcon(32, 0xffff0000));
        const Window plainName = x.create();
        x.setLatin1Name(plainName, "Terminal");
        // Has neither name nor type. It is still listed, with an empty text.
        const Window untitled = x.create();
        const Window tool = x.create();
        x.setUtf8Name(tool, "Tool palette");
        // The windows from here to the popup must all be missing from the list: by their type, as
        // a transient dialog, as unmapped, or as override-redirect.
        x.setType(tool, "_NET_WM_WINDOW_TYPE_UTILITY");
        const Window dock = x.create();
        x.setType(dock, "_NET_WM_WINDOW_TYPE_DOCK");
        const Window desktop = x.create();
        x.setType(desktop, "_NET_WM_WINDOW_TYPE_DESKTOP");
        const Window toolbar = x.create();
        x.setType(toolbar, "_NET_WM_WINDOW_TYPE_TOOLBAR");
        const Window dialog = x.create();
        x.setUtf8Name(dialog, "Save as");
        x.setTransientFor(dialog, titled);
        const Window hidden = x.create(false);
        x.setUtf8Name(hidden, "Hidden");
        const Window popup = x.create(true, true);
        x.setUtf8Name(popup, "Menu");
        const Window broken = x.create();
        x.setUtf8Name(broken, "Broken icon");
        // Claims 4000000 by 4000000 pixels, a product far beyond 32 bits, but supplies three. The
        // window stays in the list and only its icon is dropped.
        x.setIcon(broken, QVector<unsigned long> { 4000000, 4000000, 1, 2, 3 });
        x.sync();

        AppListView list(nullptr);
        // Without a window manager the root's children count, topmost (last created) first.
        const QList<quintptr> expected { quintptr(broken), quintptr(untitled), quintptr(plainName), quintptr(titled) };
        QCOMPARE(list.windowIds(), expected);
        // Four of the eleven windows created are left.
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.item(0)->text(), QStringLiteral("Broken icon"));
        QVERIFY(list.item(0)->icon().isNull());
        QCOMPARE(list.item(1)->text(), QString());
        QVERIFY(list.item(1)->icon().isNull());
        QCOMPARE(list.item(2)->text(), QStringLiteral("Terminal"));
        QCOMPARE(list.item(3)->text(), QString::fromUtf8("Quarterly report \xe2\x80\x94 Editor"));
        QCOMPARE(list.item(3)->font().pixelSize(), 15);
        // The largest icon offered is the one shown.
        const QImage icon = list.item(3)->icon().pixmap(32, 32).toImage();
        // QIcon does not enlarge a pixmap beyond its source, so an icon kept at 16 would come back
        // as 16 by 16 here.
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixel(16, 16), QColor(Qt::red).rgba());
        Q_UNUSED(tool)
        Q_UNUSED(dock)
        Q_UNUSED(desktop)
        Q_UNUSED(toolbar)
        Q_UNUSED(dialog)
        Q_UNUSED(hidden)
        Q_UNUSED(popup)
    }

    // With a window manager its stacking list counts, not the order the windows were made in;
    // a client listed twice shows once, and one that is gone by now is skipped.
    void followsTheWindowManagersStackingList()
    {
        XWindows x;
        QVERIFY(x.isOpen());
        const Window first = x.create();
        x.setUtf8Name(first, "First");
        const Window second = x.create();
        x.setUtf8Name(second, "Second");
        const Window third = x.create();
        x.setUtf8Name(third, "Third");
        const Window hidden = x.create(false);
        const Window gone = x.create();
        // Destroyed before the list is set, so its id in there refers to no window when the list
        // is read.
        x.destroy(gone);
        // Read from the top this is second, first, gone, hidden, third, second. Without the
        // missing and the unmapped window, and with the repeated one kept at its topmost place,
        // second, first, third remain.
        x.setClientList({ second, third, hidden, gone, first, second });
        x.sync();

        const AppListView list(nullptr);
        // The list has been read by now. Removing the property before the checks keeps a failing
        // one from leaving it on the root.
        x.clearClientList();
        x.sync();
        // By order of creation it would be third, second, first, so this result can come only from
        // the stacking list.
        QCOMPARE(list.windowIds(), (QList<quintptr> { quintptr(second), quintptr(first), quintptr(third) }));
        QCOMPARE(list.item(0)->text(), QStringLiteral("Second"));
        QCOMPARE(list.item(2)->text(), QStringLiteral("Third"));
    }
};

QTEST_MAIN(TestAppListView)
#include "test_app_list_view.moc"
