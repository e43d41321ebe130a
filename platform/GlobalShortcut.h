#pragma once

#include <QKeySequence>
#include <QObject>

#include <memory>

namespace corvane::platform {

// A key combination held for this program on the whole desktop: registered when built,
// withdrawn when destroyed; activated() comes in the GUI thread at each press, whichever
// window has the focus. A key that cannot be held (another program holds it, no such key,
// no desktop that grants it) is reported as a warning with its text, and never activates.
// Letters, digits and function keys with Ctrl, Shift, Alt and Meta are supported.
class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    GlobalShortcut(const QKeySequence &key, QObject *parent);
    ~GlobalShortcut() override;
    GlobalShortcut(const GlobalShortcut &) = delete;
    GlobalShortcut &operator=(const GlobalShortcut &) = delete;

    bool isRegistered() const;
    QKeySequence key() const { return m_key; }

signals:
    void activated();

private:
    class Grab;
    QKeySequence m_key;
    std::unique_ptr<Grab> m_grab; // null when the key is not held
};

} // namespace corvane::platform
