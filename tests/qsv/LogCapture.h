/*
 * Hooks a destination of its own into the process-wide log router on construction and takes it out
 * again on destruction. Lines may be written by other threads, so a mutex guards the list, and
 * readers get a copy to search without holding the lock.
 */
#pragma once

#include "QsLog.h"

#include <QMutex>
#include <QStringList>

#include <memory>

// Collects the lines of the process log while it lives.
class LogCapture {
public:
    LogCapture()
        : m_destination(std::make_shared<Destination>())
    {
        // Trace is the lowest level, so debug lines get through as well.
        QsLogging::LogRouter::instance().setLevel(QsLogging::TraceLevel);
        QsLogging::LogRouter::instance().attachDestination(m_destination);
    }
    ~LogCapture() { QsLogging::LogRouter::instance().detachDestination(m_destination); }

    QStringList lines() const
    {
        QMutexLocker locker(&m_destination->mutex);
        return m_destination->lines;
    }
    bool contains(const QString &text) const { return !lines().filter(text).isEmpty(); }

private:
    struct Destination : QsLogging::Destination {
        void writeLine(const QString &message, QsLogging::Level) override
        {
            QMutexLocker locker(&mutex);
            lines << message;
        }
        bool isUsable() override { return true; }
        mutable QMutex mutex;
        QStringList lines;
    };
    std::shared_ptr<Destination> m_destination;
};
