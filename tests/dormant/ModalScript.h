#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

// Acts inside a dialog's modal loop: each step waits until its condition holds, then acts.
// A step that never becomes ready ends the loop by rejecting the dialog (timedOut() tells),
// so a failing test cannot hang in exec().
class ModalScript : public QObject {
public:
    explicit ModalScript(QDialog *dialog, int timeoutMs = 20000)
        : m_dialog(dialog)
        , m_timeoutMs(timeoutMs)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
        m_elapsed.start();
    }

    ModalScript &when(std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.append({ std::move(ready), std::move(act) });
        return *this;
    }
    ModalScript &then(std::function<void()> act)
    {
        return when([] { return true; }, std::move(act));
    }

    bool finished() const { return m_next == m_steps.size(); }
    bool timedOut() const { return m_timedOut; }

private:
    void poll()
    {
        if (finished())
            return;
        if (m_elapsed.elapsed() > m_timeoutMs) {
            m_timedOut = true;
            m_timer.stop();
            if (m_dialog)
                m_dialog->reject();
            return;
        }
        const auto &step = m_steps.at(m_next);
        if (!step.ready())
            return;
        ++m_next;
        step.act();
    }

    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    QPointer<QDialog> m_dialog;
    int m_timeoutMs;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    QList<Step> m_steps;
    int m_next = 0;
    bool m_timedOut = false;
};
