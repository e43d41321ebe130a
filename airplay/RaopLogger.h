#pragma once

#include <mutex>

// The small logger of the control server, the audio session and their connection server:
// numeric levels (3 error, 4 warning, 6 information, 7 details); a message passes when its
// level is at most the logger's.
class RaopLogger {
public:
    enum { Error = 3, Warning = 4, Info = 6, Debug = 7 };
    using Callback = void (*)(void *context, int level, const char *message);

    void setLevel(int level);
    void setCallback(Callback callback, void *context);
    void log(int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

private:
    std::mutex m_levelMutex;
    std::mutex m_callbackMutex;
    int m_level = Warning;
    Callback m_callback = nullptr;
    void *m_context = nullptr;
};
