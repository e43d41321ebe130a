#pragma once

#include <QString>
#include <qwindowdefs.h>

class CorvaneMainWindow;

// What the main window sees of a preview window (pictures or video of the receiver's
// screen, controlled from the PC).
class desktop_preview_control {
public:
    virtual ~desktop_preview_control() = default;

    virtual void startPreview(const QString &receiverIp, const QString &localIp) = 0;
    virtual void setTouchEnabled(bool enabled) = 0;
    virtual void setServerRotation(int degrees) = 0;
    virtual void resetServerRotation(int degrees) = 0;
    virtual void stopPreview() = 0;
    virtual void setMainWindow(CorvaneMainWindow *mainWindow) = 0;
    virtual bool isPreviewStarted() = 0;
    virtual void notifyFeatureDisabled() = 0;
    virtual void showWindow() = 0;
    virtual WId windowId() = 0;
};
