#pragma once

#include <QString>

namespace QsLogging {

enum Level {
    TraceLevel = 0,
    DebugLevel,
    InfoLevel,
    WarnLevel,
    ErrorLevel,
    FatalLevel,
    OffLevel
};

// Five-character text a log line starts with; numbers outside the range give "INFO ".
const char *levelText(int level);

// The level whose text the line starts with, OffLevel when none; *converted tells which.
Level levelFromLine(const QString &line, bool *converted);

} // namespace QsLogging
