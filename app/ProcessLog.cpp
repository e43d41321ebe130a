/*
 * Adds both destinations to the process-wide router without removing earlier ones, so a second
 * call would make each line appear twice in each kind of output.
 */
#include "ProcessLog.h"

#include "DataFolder.h"
#include "QsLog.h"

void setUpProcessLog()
{
    QsLogging::LogRouter &log = QsLogging::LogRouter::instance();
    log.setLevel(QsLogging::TraceLevel);
    QsLogging::DestinationPtr file = QsLogging::createFileDestination(
        corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt"), QsLogging::EnableLogRotation, 10485760, 2);
    log.attachDestination(QsLogging::createDebugOutputDestination());
    log.attachDestination(file);
}
