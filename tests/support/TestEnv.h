#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

namespace corvane::test {

// Every test process calls this first: the application name fixes the data folder
// (under the XDG_DATA_HOME that the launcher made for this test).
inline void initTestApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
}

// Upper bound of a wait for something that must happen: generous, since a loaded machine is
// slow and a wait ends as soon as its condition holds.
constexpr int kWaitMs = 20000;

// Runs this thread's event loop until condition() holds or timeoutMs have passed; true when
// it holds. No pauses between rounds, so peers served by this thread go at full speed.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return condition();
}

} // namespace corvane::test
