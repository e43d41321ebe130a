#include <QDebug>

#include "KeepAwake.h"

#include "X11Handles.h"

#include <X11/extensions/scrnsaver.h>

namespace corvane::platform {

namespace {

// The screen saver stays suspended while this client's connection asks for it; closing
// the connection ends the suspension even if the program dies.
class X11KeepAwake : public KeepAwake {
public:
    X11KeepAwake()
        : m_display(x11::openDisplay())
    {
        int eventBase = 0;
        int errorBase = 0;
        if (!m_display || !XScreenSaverQueryExtension(m_display.get(), &eventBase, &errorBase)) {
            qInfo() << "keepDisplayAwake: unsupported without the X screen-saver extension";
            m_display.reset();
            return;
        }
        XScreenSaverSuspend(m_display.get(), True);
        XFlush(m_display.get());
    }
    ~X11KeepAwake() override
    {
        if (!m_display)
            return;
        XScreenSaverSuspend(m_display.get(), False);
        XFlush(m_display.get());
    }

private:
    x11::DisplayPtr m_display;
};

} // namespace

std::unique_ptr<KeepAwake> keepDisplayAwake()
{
    return std::make_unique<X11KeepAwake>();
}

} // namespace corvane::platform
