#pragma once

#include "ReceiverBox.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QThread>

#include <memory>
#include <type_traits>

// A scripted box on a thread of its own, for programs under test that block their own
// thread (a sleep between two lines must be seen by the box as a gap). Everything that
// touches the box runs through call(), on the box's thread, and returns its result.
class BoxThread {
public:
    explicit BoxThread(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.2")))
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        call([this, address] { m_box = std::make_unique<ReceiverBox>(address); });
    }
    ~BoxThread()
    {
        call([this] { m_box.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    BoxThread(const BoxThread &) = delete;
    BoxThread &operator=(const BoxThread &) = delete;

    // Runs f(box) on the box's thread and waits for it.
    template <typename F>
    auto call(F f) -> std::invoke_result_t<F, ReceiverBox &>
    {
        return callOnThread([this, f] { return f(*m_box); });
    }
    template <typename F>
    auto call(F f) -> std::enable_if_t<std::is_invocable_v<F>, std::invoke_result_t<F>>
    {
        return callOnThread(f);
    }

private:
    template <typename F>
    auto callOnThread(F f)
    {
        using Result = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(&m_context, f, Qt::BlockingQueuedConnection);
        } else {
            Result result {};
            QMetaObject::invokeMethod(
                &m_context, [&result, f] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    QObject m_context; // lives on m_thread; calls are queued to it
    QThread m_thread;
    std::unique_ptr<ReceiverBox> m_box;
};
