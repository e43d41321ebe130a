/*
 * Formats a message into a fixed stack buffer and logs it as one line. The level is tested first,
 * so a suppressed message costs no formatting.
 */
#include "UpdateLog.h"

#include "QsLog.h"

#include <cstdarg>
#include <cstdio>

void updateLog(const char *format, ...)
{
    if (QsLogging::LogRouter::instance().level() > QsLogging::DebugLevel)
        return;
    char buffer[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    QLOG_DEBUG().noquote() << QString::fromUtf8(buffer);
}
