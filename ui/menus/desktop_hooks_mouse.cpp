#include "desktop_hooks_mouse.h"

#include "GlobalButtonWatcher.h"
#include "QsLog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSocketNotifier>

desktop_hooks_mouse *desktop_hooks_mouse::instance()
{
    static desktop_hooks_mouse hooks;
    return &hooks;
}

desktop_hooks_mouse::desktop_hooks_mouse() = default;

desktop_hooks_mouse::~desktop_hooks_mouse()
{
    removeHook();
}

void desktop_hooks_mouse::installHook()
{
    removeHook();
    // The desktop the application shows on is the one watched: an X display only when the
    // application runs on it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_watcher = corvane::platform::GlobalButtonWatcher::open();
    if (m_watcher) {
        m_notifier = new QSocketNotifier(m_watcher->socketDescriptor(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &desktop_hooks_mouse::readPresses);
        // Events the connection queued while it was set up would not wake the notifier.
        readPresses();
        return;
    }
    QLOG_DEBUG() << "Set mouse hook failed";
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        m_watchingApplication = true;
    }
}

void desktop_hooks_mouse::startHook()
{
    m_enabled = true;
    installHook();
}

void desktop_hooks_mouse::stopHook()
{
    m_enabled = false;
    removeHook();
}

void desktop_hooks_mouse::reportCursorPosition()
{
    if (!m_enabled)
        return;
    const QPoint position = QCursor::pos();
    emit mousePress(position.x(), position.y());
}

void desktop_hooks_mouse::removeHook()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_watcher.reset();
    if (m_watchingApplication) {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
        m_watchingApplication = false;
    }
}

void desktop_hooks_mouse::readPresses()
{
    m_watcher->readPresses([this](int x, int y) {
        if (m_enabled)
            emit mousePress(x, y);
    });
}

bool desktop_hooks_mouse::eventFilter(QObject *watched, QEvent *event)
{
    // Every press from the platform reaches a window first, once; the widgets it then
    // travels to are not counted again.
    if (m_enabled && event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton)
            emit mousePress(press->globalX(), press->globalY());
    }
    return false;
}
