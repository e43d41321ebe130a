/*
 * Lists, resizes and switches on the outputs of an X server through RandR 1.2. Each public
 * function takes one snapshot of the screen resources and looks up outputs, CRTCs and modes by the
 * ids in it. A change runs in two steps: fitScreenTo makes the screen large enough, then setCrtc
 * applies the mode, because the server rejects a CRTC that reaches outside the screen. Xlib
 * delivers request errors asynchronously, so both steps call XSync before they look at
 * takeLastError.
 */
#include "X11RandrOutputs.h"

#include "X11Handles.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace corvane::platform::x11 {

namespace {

// These deleters let unique_ptr release the RandR structures on every early return and continue;
// each structure has its own free function.
struct ResourcesFree {
    void operator()(XRRScreenResources *resources) const { XRRFreeScreenResources(resources); }
};
struct OutputInfoFree {
    void operator()(XRROutputInfo *info) const { XRRFreeOutputInfo(info); }
};
struct CrtcInfoFree {
    void operator()(XRRCrtcInfo *info) const { XRRFreeCrtcInfo(info); }
};
using ResourcesPtr = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using OutputInfoPtr = std::unique_ptr<XRROutputInfo, OutputInfoFree>;
using CrtcInfoPtr = std::unique_ptr<XRRCrtcInfo, CrtcInfoFree>;

// The order matters: the version is asked only once the extension is known to exist. Outputs and
// CRTCs came with RandR 1.2, so 1.1 fails while 1.2 and 2.0 pass.
bool hasRandr12(Display *display)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return display && XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 2));
}

ResourcesPtr screenResources(Display *display)
{
    if (!hasRandr12(display))
        return nullptr;
    // Asks for the configuration the server already holds; the plain XRRGetScreenResources may
    // probe the connectors again, which can be slow.
    return ResourcesPtr(XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)));
}

// The result points into resources and is valid only as long as they live.
const XRRModeInfo *modeInfo(const XRRScreenResources &resources, RRMode id)
{
    for (int i = 0; i < resources.nmode; ++i) {
        if (resources.modes[i].id == id)
            return &resources.modes[i];
    }
    return nullptr;
}

// An output lists only mode ids, the sizes are in the resources. Several modes can share a size
// and differ in refresh rate; the first in the output's own order wins.
RRMode modeOfSize(const XRRScreenResources &resources, const XRROutputInfo &output, int width, int height)
{
    for (int i = 0; i < output.nmode; ++i) {
        const XRRModeInfo *mode = modeInfo(resources, output.modes[i]);
        if (mode && int(mode->width) == width && int(mode->height) == height)
            return mode->id;
    }
    return None;
}

// The screen must hold every CRTC; it grows only as far as the server allows.
bool fitScreenTo(Display *display, int width, int height)
{
    const int screen = DefaultScreen(display);
    const int currentWidth = DisplayWidth(display, screen);
    const int currentHeight = DisplayHeight(display, screen);
    if (width <= currentWidth && height <= currentHeight)
        return true;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    const Window root = DefaultRootWindow(display);
    if (!XRRGetScreenSizeRange(display, root, &minWidth, &minHeight, &maxWidth, &maxHeight))
        return false;
    // Each side grows on its own and neither shrinks: on a 1920 x 1080 screen a request for 3840 x
    // 1024 sets 3840 x 1080, as other CRTCs may still use the full height.
    const int newWidth = std::max(width, currentWidth);
    const int newHeight = std::max(height, currentHeight);
    if (newWidth > maxWidth || newHeight > maxHeight)
        return false;
    // Keep the physical size in proportion, so the reported resolution stays the same.
    const int mmWidth = DisplayWidthMM(display, screen) * newWidth / std::max(1, currentWidth);
    // Going from 1080 to 2160 pixels turns 286 mm into 572 mm; the max keeps a zero size from
    // dividing.
    const int mmHeight = DisplayHeightMM(display, screen) * newHeight / std::max(1, currentHeight);
    XRRSetScreenSize(display, root, newWidth, newHeight, mmWidth, mmHeight);
    XSync(display, False);
    return takeLastError() == 0;
}

bool setCrtc(Display *display, XRRScreenResources *resources, RRCrtc crtc, int x, int y, RRMode mode,
    Rotation rotation, RROutput *outputs, int outputCount)
{
    const Status status
        = XRRSetCrtcConfig(display, resources, crtc, CurrentTime, x, y, mode, rotation, outputs, outputCount);
    XSync(display, False);
    // Two kinds of failure are covered: an X error raised by the request, and a regular reply
    // whose status says the server refused the configuration.
    return takeLastError() == 0 && status == RRSetConfigSuccess;
}

} // namespace

bool randrOutputs(Display *display, std::vector<RandrOutput> *outputs)
{
    // Cleared before anything can fail, so old entries are gone even when the result is false.
    outputs->clear();
    const ResourcesPtr resources = screenResources(display);
    if (!resources)
        return false;
    for (int i = 0; i < resources->noutput; ++i) {
        const OutputInfoPtr info(XRRGetOutputInfo(display, resources.get(), resources->outputs[i]));
        // An output that cannot be read is left out without failing the whole list.
        if (!info)
            continue;
        RandrOutput output;
        output.name.assign(info->name, size_t(info->nameLen));
        output.connected = info->connection == RR_Connected;
        if (info->crtc != None) {
            const CrtcInfoPtr crtc(XRRGetCrtcInfo(display, resources.get(), info->crtc));
            // Without a running mode the output stays inactive with a zero rectangle. The CRTC's
            // size already includes rotation: a 1920 x 1080 mode turned by 90 degrees reads 1080 x
            // 1920.
            if (crtc && crtc->mode != None) {
                output.active = true;
                output.x = crtc->x;
                output.y = crtc->y;
                output.width = int(crtc->width);
                output.height = int(crtc->height);
            }
        }
        outputs->push_back(output);
    }
    return true;
}

DisplayChangeResult setRandrOutputMode(Display *display, const std::string &name, int width, int height)
{
    const ResourcesPtr resources = screenResources(display);
    if (!resources)
        return DisplayChangeFailed;
    for (int i = 0; i < resources->noutput; ++i) {
        const OutputInfoPtr output(XRRGetOutputInfo(display, resources.get(), resources->outputs[i]));
        if (!output || name != std::string(output->name, size_t(output->nameLen)))
            continue;
        // An output without a CRTC has no position to keep, so it is refused here; switching it on
        // is the work of extendRandrOutputs.
        if (output->crtc == None)
            return DisplayChangeFailed;
        const RRMode mode = modeOfSize(*resources, *output, width, height);
        if (mode == None)
            return DisplayChangeBadMode;
        const CrtcInfoPtr crtc(XRRGetCrtcInfo(display, resources.get(), output->crtc));
        if (!crtc)
            return DisplayChangeFailed;
        // The mode is already running, so no request is sent and the picture is not interrupted.
        if (crtc->mode == mode)
            return DisplayChangeSuccessful;
        // The output keeps its position, so the screen must reach its far edge: at x 1920 with a
        // width of 2560 that is 4480.
        if (!fitScreenTo(display, crtc->x + width, crtc->y + height))
            return DisplayChangeFailed;
        // The CRTC's whole output list and rotation are passed back, so outputs mirrored on the
        // same CRTC stay attached and take the new mode too.
        return setCrtc(display, resources.get(), output->crtc, crtc->x, crtc->y, mode, crtc->rotation, crtc->outputs,
                   crtc->noutput)
            ? DisplayChangeSuccessful
            : DisplayChangeFailed;
    }
    return DisplayChangeFailed;
}

bool extendRandrOutputs(Display *display)
{
    const ResourcesPtr resources = screenResources(display);
    if (!resources)
        return false;
    // New outputs start at the right edge of the rightmost running CRTC, or at 0 when none runs.
    int rightEdge = 0;
    for (int i = 0; i < resources->ncrtc; ++i) {
        const CrtcInfoPtr crtc(XRRGetCrtcInfo(display, resources.get(), resources->crtcs[i]));
        if (crtc && crtc->mode != None)
            rightEdge = std::max(rightEdge, crtc->x + int(crtc->width));
    }
    bool extended = true;
    for (int i = 0; i < resources->noutput; ++i) {
        RROutput outputId = resources->outputs[i];
        const OutputInfoPtr output(XRRGetOutputInfo(display, resources.get(), outputId));
        if (!output || output->connection != RR_Connected || output->crtc != None || output->nmode == 0)
            continue;
        // The first listed mode is the preferred one.
        const XRRModeInfo *mode = modeInfo(*resources, output->modes[0]);
        RRCrtc freeCrtc = None;
        // CRTCs are asked anew for each output, so one given to an earlier output in this loop no
        // longer counts as free.
        for (int c = 0; c < output->ncrtc && freeCrtc == None; ++c) {
            const CrtcInfoPtr crtc(XRRGetCrtcInfo(display, resources.get(), output->crtcs[c]));
            if (crtc && crtc->noutput == 0)
                freeCrtc = output->crtcs[c];
        }
        // The checks run left to right, so mode is not dereferenced when null and the CRTC is set
        // only after the screen fits.
        if (!mode || freeCrtc == None || !fitScreenTo(display, rightEdge + int(mode->width), int(mode->height))
            || !setCrtc(display, resources.get(), freeCrtc, rightEdge, 0, mode->id, RR_Rotate_0, &outputId, 1)) {
            // One refused output does not stop the rest, but makes the final result false.
            extended = false;
            continue;
        }
        // Moved only after success, so a refused output leaves no gap: from 1920, two outputs of
        // width 1280 land at 1920 and 3200.
        rightEdge += int(mode->width);
    }
    return extended;
}

} // namespace corvane::platform::x11
