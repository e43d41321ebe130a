/*
 * Turns a statement such as QLOG_INFO() << x into one line for the shared router. The macro
 * compares levels first and creates a LogMessage only if the line is wanted; its stream fills a
 * buffer, and its destructor adds level and time and passes the line on.
 */
#pragma once

#include "QsLogDest.h"
#include "QsLogLevel.h"

#include <QDebug>
#include <QMutex>
#include <QString>

#include <atomic>
#include <vector>

namespace QsLogging {

// The one process-wide log: every line goes, under one mutex, to each destination in turn.
class LogRouter {
public:
    static LogRouter &instance();
    // The next instance() call creates a new router with the default level and no destinations.
    static void dropInstance();

    // The level is atomic because the macros read it on every log statement without taking the
    // mutex.
    void setLevel(Level level) { m_level.store(level, std::memory_order_relaxed); }
    Level level() const { return static_cast<Level>(m_level.load(std::memory_order_relaxed)); }

    void attachDestination(const DestinationPtr &destination);
    void detachDestination(const DestinationPtr &destination);
    void writeToDestinations(const QString &line, Level level);

private:
    LogRouter();

    QMutex m_mutex;
    std::atomic<int> m_level { InfoLevel };
    std::vector<DestinationPtr> m_destinations;
};

// Built at a call site; the line is written when the object dies at the end of the statement.
class LogMessage {
public:
    explicit LogMessage(Level level);
    ~LogMessage();
    LogMessage(const LogMessage &) = delete;
    LogMessage &operator=(const LogMessage &) = delete;

    QDebug &stream() { return m_stream; }

private:
    Level m_level;
    // Must be declared before m_stream, which is constructed with its address.
    QString m_buffer;
    QDebug m_stream;
};

} // namespace QsLogging

// The empty branch with its else makes the macro one complete if statement, so an else following
// it in the caller's code cannot attach to it. For a level below the threshold, the streamed
// operands are not evaluated.
#define CORVANE_LOG_AT(lvl)                                                                                            \
    if (QsLogging::LogRouter::instance().level() > (lvl)) {                                                            \
    } else                                                                                                             \
        QsLogging::LogMessage(lvl).stream()

#define QLOG_TRACE() CORVANE_LOG_AT(QsLogging::TraceLevel)
#define QLOG_DEBUG() CORVANE_LOG_AT(QsLogging::DebugLevel)
#define QLOG_INFO() CORVANE_LOG_AT(QsLogging::InfoLevel)
#define QLOG_WARN() CORVANE_LOG_AT(QsLogging::WarnLevel)
#define QLOG_ERROR() CORVANE_LOG_AT(QsLogging::ErrorLevel)
#define QLOG_FATAL() CORVANE_LOG_AT(QsLogging::FatalLevel)
