#pragma once

#include "QsLog.h"

#include <QMutex>
#include <QStringList>

#include <memory>

// Collects every line of the program log (any thread) while it lives, at level Trace,
// and every message of Qt's own output (qDebug and friends) as a line of its own.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // Lines whose message (after level and time) contains the text.
    int count(const QString &text) const;
    // Waits up to timeoutMs for a line containing the text, spinning the event loop.
    bool waitFor(const QString &text, int timeoutMs = 5000) const;

private:
    class Sink;
    static void qtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    std::shared_ptr<Sink> m_sink;
    QsLogging::Level m_previousLevel;
    QtMessageHandler m_previousHandler;
};
