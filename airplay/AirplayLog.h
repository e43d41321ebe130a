#pragma once

#include "QsLog.h"

// One finished text as one log line, without the stream's quoting and spacing, so the
// lines read exactly as written here.
inline void airplayLog(QsLogging::Level level, const QString &text)
{
    CORVANE_LOG_AT(level).nospace().noquote() << text;
}
