/*
 * Turns FFmpeg's log messages into lines of the program's log at a corresponding level, and its
 * error codes into text.
 */
#include "FFmpegLog.h"

#include "QsLog.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <cstdio>
#include <mutex>

namespace {

void forwardFFmpegLine(void *, int level, const char *format, va_list arguments)
{
    // FFmpeg's levels grow with verbosity, and a custom callback also receives messages above the
    // set level, so the threshold is applied here.
    if (level > av_log_get_level())
        return;
    // A longer message is cut to 1023 bytes and stays terminated.
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty())
        return;
    if (level <= AV_LOG_ERROR)
        QLOG_ERROR() << "ffmpeg:" << text;
    else if (level <= AV_LOG_WARNING)
        QLOG_WARN() << "ffmpeg:" << text;
    else
        QLOG_DEBUG() << "ffmpeg:" << text;
}

} // namespace

void routeFFmpegLogToOurLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_WARNING);
        av_log_set_callback(forwardFFmpegLine);
    });
}

QString ffmpegErrorText(int errorCode)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(errorCode, text, sizeof text);
    return QString::fromUtf8(text);
}
