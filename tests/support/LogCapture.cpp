/*
 * Gathers program log lines and Qt messages in one list while a LogCapture lives. Log lines reach
 * the Sink through the router; Qt messages come through qtMessage(), a static function that finds
 * the object through sCurrent and then passes the message to the previous handler. The reading
 * methods work on a copy of the list.
 */
#include "LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

class LogCapture::Sink : public QsLogging::Destination {
public:
    void writeLine(const QString &message, QsLogging::Level) override
    {
        // Lines may come from several threads while the test reads the list.
        QMutexLocker lock(&mutex);
        lines << message;
    }
    bool isUsable() override { return true; }

    mutable QMutex mutex;
    QStringList lines;
};

namespace {
LogCapture *sCurrent = nullptr;
QtMessageHandler sPreviousHandler = nullptr;
} // namespace

LogCapture::LogCapture()
    : m_sink(std::make_shared<Sink>())
    , m_previousLevel(QsLogging::LogRouter::instance().level())
{
    QsLogging::LogRouter::instance().setLevel(QsLogging::TraceLevel);
    QsLogging::LogRouter::instance().attachDestination(m_sink);
    sCurrent = this;
    m_previousHandler = qInstallMessageHandler(&LogCapture::qtMessage);
    sPreviousHandler = m_previousHandler;
}

LogCapture::~LogCapture()
{
    // The handler goes back first, so that new Qt messages no longer head for this object when
    // sCurrent is cleared.
    qInstallMessageHandler(m_previousHandler);
    sCurrent = nullptr;
    QsLogging::LogRouter::instance().detachDestination(m_sink);
    QsLogging::LogRouter::instance().setLevel(m_previousLevel);
}

void LogCapture::qtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (sCurrent)
        sCurrent->m_sink->writeLine(message, QsLogging::DebugLevel);
    if (sPreviousHandler)
        sPreviousHandler(type, context, message);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_sink->mutex);
    return m_sink->lines;
}

int LogCapture::count(const QString &text) const
{
    int found = 0;
    for (const QString &line : lines())
        found += line.contains(text) ? 1 : 0;
    return found;
}

bool LogCapture::waitFor(const QString &text, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Checked before the deadline, so a line already present is found even with a timeout of 0.
    while (count(text) == 0) {
        if (deadline.hasExpired())
            return false;
        // Lets work queued to this thread run, since it may be what writes the awaited line.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}
