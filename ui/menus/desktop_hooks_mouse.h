#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace corvane::platform {
class GlobalButtonWatcher;
}

// Reports every press of the left mouse button on the desktop, also outside the
// application's windows, with the pointer's screen position; the main window hides its
// popups on it. It only listens: the pointer is never grabbed and no press is taken from
// its target. Where the desktop offers no such watch, presses inside the application are
// reported.
class desktop_hooks_mouse : public QObject {
    Q_OBJECT
public:
    static desktop_hooks_mouse *instance();

    // Replaces the watch that is installed by a new one.
    void installHook();
    void startHook();
    void stopHook();
    // Reports where the pointer is now as a press there, while enabled.
    void reportCursorPosition();

signals:
    void mousePress(int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    desktop_hooks_mouse();
    ~desktop_hooks_mouse() override;

    void removeHook();
    void readPresses();

    std::unique_ptr<corvane::platform::GlobalButtonWatcher> m_watcher;
    QSocketNotifier *m_notifier = nullptr;
    bool m_watchingApplication = false;
    bool m_enabled = false;
};
