#pragma once

#include <QString>

// FFmpeg writes to stderr by default; this sends its messages into our log instead.
// Safe to call from every place that opens a codec; it installs the bridge once.
void routeFFmpegLogToOurLog();

// Text of an FFmpeg error code, for log lines.
QString ffmpegErrorText(int errorCode);
