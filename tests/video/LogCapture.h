#pragma once

#include "QsLog.h"

#include <QMutex>
#include <QStringList>

// Collects the process log (from every thread) so tests can look for the lines they expect.
class LogCapture : public QsLogging::Destination {
public:
    LogCapture()
    {
        QsLogging::LogRouter::instance().setLevel(QsLogging::TraceLevel);
    }
    void writeLine(const QString &message, QsLogging::Level) override
    {
        QMutexLocker lock(&m_mutex);
        m_lines.append(message);
    }
    bool isUsable() override { return true; }
    bool contains(const QString &text)
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &line : qAsConst(m_lines))
            if (line.contains(text))
                return true;
        return false;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    QMutex m_mutex;
    QStringList m_lines;
};
