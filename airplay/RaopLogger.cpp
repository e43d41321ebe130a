#include "RaopLogger.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

void RaopLogger::setLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_levelMutex);
    m_level = level;
}

void RaopLogger::setCallback(Callback callback, void *context)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callback = callback;
    m_context = context;
}

void RaopLogger::log(int level, const char *format, ...)
{
    {
        std::lock_guard<std::mutex> lock(m_levelMutex);
        if (level > m_level)
            return;
    }
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    Callback callback = nullptr;
    void *context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        callback = m_callback;
        context = m_context;
    }
    if (callback) {
        callback(context, level, message);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::fprintf(stderr, "%04d-%02d-%02d %02d:%02d:%02d %s\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour, local.tm_min, local.tm_sec, message);
}
