// Starts a program and reports how long it took until its window, found by title, is on
// the screen with its content painted: at least a tenth of the window's pixels differ
// from what the screen showed there before the start. Prints "first_paint_ms <ms> pid
// <pid>" and leaves the program running.
//   bench_first_paint <title> <timeout-ms> -- <program> [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

Window findByTitle(Display *display, Window parent, const std::string &title)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        XWindowAttributes attributes;
        const bool viewable = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable;
        if (viewable && XFetchName(display, children[i], &name) && name) {
            if (title == name)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = findByTitle(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// The share of the window's pixels (every second one on both axes) that differ from what
// the root showed at the window's place before the start.
double changedShare(XImage *before, XImage *window, int x, int y)
{
    long changed = 0;
    long total = 0;
    for (int row = 0; row < window->height; row += 2) {
        for (int column = 0; column < window->width; column += 2) {
            if (x + column < 0 || y + row < 0 || x + column >= before->width || y + row >= before->height)
                continue;
            ++total;
            if (XGetPixel(before, x + column, y + row) != XGetPixel(window, column, row))
                ++changed;
        }
    }
    return total ? double(changed) / double(total) : 0.0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: bench_first_paint <title> <timeout-ms> -- <program> [args...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int timeoutMs = std::atoi(argv[2]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_first_paint: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes rootAttributes;
    XGetWindowAttributes(display, root, &rootAttributes);
    XImage *before = XGetImage(display, root, 0, 0, rootAttributes.width, rootAttributes.height, AllPlanes, ZPixmap);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program outlives this probe: it must not hold the probe's output open, or a
        // caller reading the output to its end would wait for the program's end.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            close(devNull);
        }
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    const auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count()
            / 1000.0;
    };
    while (elapsedMs() < timeoutMs) {
        const Window window = findByTitle(display, root, title);
        if (window) {
            XWindowAttributes attributes;
            int x = 0;
            int y = 0;
            Window child = 0;
            XGetWindowAttributes(display, window, &attributes);
            XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
            // Clipped to the screen: the root's image of the window's place.
            const int left = x < 0 ? 0 : x;
            const int top = y < 0 ? 0 : y;
            const int width = std::min(attributes.width - (left - x), rootAttributes.width - left);
            const int height = std::min(attributes.height - (top - y), rootAttributes.height - top);
            double share = 0.0;
            if (width > 0 && height > 0) {
                XImage *now = XGetImage(display, root, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
                if (now) {
                    share = changedShare(before, now, left, top);
                    XDestroyImage(now);
                }
            }
            if (share >= 0.1) {
                std::printf("first_paint_ms %.1f pid %d\n", elapsedMs(), int(pid));
                std::fflush(stdout);
                XDestroyImage(before);
                XCloseDisplay(display);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("first_paint_ms none pid %d\n", int(pid));
    XDestroyImage(before);
    XCloseDisplay(display);
    return 1;
}
