#include "QsLog.h"

#include <QDateTime>

#include <algorithm>

namespace QsLogging {

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
LogRouter *sInstance = nullptr;
} // namespace

const char *levelText(int level)
{
    switch (level) {
    case TraceLevel:
        return "TRACE";
    case DebugLevel:
        return "DEBUG";
    case InfoLevel:
        return "INFO ";
    case WarnLevel:
        return "WARN ";
    case ErrorLevel:
        return "ERROR";
    case FatalLevel:
        return "FATAL";
    case OffLevel:
        return "";
    default:
        return "INFO ";
    }
}

Level levelFromLine(const QString &line, bool *converted)
{
    for (int level = TraceLevel; level <= FatalLevel; ++level) {
        if (line.startsWith(QLatin1String(levelText(level)))) {
            if (converted)
                *converted = true;
            return static_cast<Level>(level);
        }
    }
    if (converted)
        *converted = false;
    return OffLevel;
}

LogRouter::LogRouter()
{
    m_destinations.reserve(2);
    // Qt sets its calendars up when it formats its first date, and threads that do that at
    // the same moment get an empty date (a line without its time) or abort the process. The
    // logger is made before other threads log, so the first date is formatted here.
    (void)QDateTime::currentDateTime().toString(kTimeFormat);
}

LogRouter &LogRouter::instance()
{
    // First called from main before any other thread exists.
    if (!sInstance)
        sInstance = new LogRouter;
    return *sInstance;
}

void LogRouter::dropInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

void LogRouter::attachDestination(const DestinationPtr &destination)
{
    QMutexLocker lock(&m_mutex);
    m_destinations.push_back(destination);
}

void LogRouter::detachDestination(const DestinationPtr &destination)
{
    QMutexLocker lock(&m_mutex);
    auto it = std::find(m_destinations.begin(), m_destinations.end(), destination);
    if (it != m_destinations.end())
        m_destinations.erase(it);
}

void LogRouter::writeToDestinations(const QString &line, Level level)
{
    QMutexLocker lock(&m_mutex);
    for (const DestinationPtr &destination : m_destinations)
        destination->writeLine(line, level);
}

LogMessage::LogMessage(Level level)
    : m_level(level)
    , m_stream(&m_buffer)
{
}

LogMessage::~LogMessage()
{
    const QString line = QStringLiteral("%1 %2 %3")
                             .arg(QLatin1String(levelText(m_level)),
                                  QDateTime::currentDateTime().toString(kTimeFormat), m_buffer);
    LogRouter::instance().writeToDestinations(line, m_level);
}

} // namespace QsLogging
