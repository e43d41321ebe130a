#pragma once

#include <QString>
#include <qwindowdefs.h>

// What the main window sees of a window that shows the receiver's screen.
class desktop_radioview_control {
public:
    virtual ~desktop_radioview_control() = default;

    // peer: a second text of the caller that no viewer uses.
    virtual void startRadioview(const QString &receiverIp, const QString &peer) = 0;
    virtual void setServerRotation(int degrees) = 0;
    virtual void resetServerRotation(int degrees) = 0;
    virtual void stopRadioview() = 0;
    virtual bool isRadioviewStarted() = 0;
    virtual WId windowId() = 0;
};
