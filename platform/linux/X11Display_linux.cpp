#include "X11Display.h"

#include <X11/extensions/Xrandr.h>

namespace corvane::platform {

void primaryScreenGeometry(Display *display, int &x, int &y, int &width, int &height)
{
    const Window root = DefaultRootWindow(display);
    x = 0;
    y = 0;
    width = DisplayWidth(display, DefaultScreen(display));
    height = DisplayHeight(display, DefaultScreen(display));
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary == None)
        return;
    std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> resources(
        XRRGetScreenResourcesCurrent(display, root), &XRRFreeScreenResources);
    if (!resources)
        return;
    std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)> output(
        XRRGetOutputInfo(display, resources.get(), primary), &XRRFreeOutputInfo);
    if (!output || output->crtc == None)
        return;
    std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)> crtc(
        XRRGetCrtcInfo(display, resources.get(), output->crtc), &XRRFreeCrtcInfo);
    if (!crtc || crtc->width == 0 || crtc->height == 0)
        return;
    x = crtc->x;
    y = crtc->y;
    width = int(crtc->width);
    height = int(crtc->height);
}

} // namespace corvane::platform
