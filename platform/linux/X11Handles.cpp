#include "X11Handles.h"

#include <mutex>

namespace corvane::platform::x11 {

namespace {

thread_local int t_lastError = 0;

int recordError(Display *, XErrorEvent *event)
{
    t_lastError = event->error_code;
    return 0;
}

} // namespace

DisplayPtr openDisplay()
{
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(recordError); });
    return DisplayPtr(XOpenDisplay(nullptr));
}

Display *threadDisplay()
{
    thread_local DisplayPtr display = openDisplay();
    return display.get();
}

int takeLastError()
{
    const int error = t_lastError;
    t_lastError = 0;
    return error;
}

} // namespace corvane::platform::x11
