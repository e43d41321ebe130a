// Shows the benchmark scene on the X server of $DISPLAY, tick by tick, and logs when
// each tick was on the screen: "tick monotonic-nanoseconds" lines into the tick log.
//   cast_scene --kind static|desktop|motion --ticks FILE
// Prints "ready" once the first picture is up; ends on SIGTERM or SIGINT.
#include "SceneRenderer.h"
#include "ShmScreen.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {
volatile std::sig_atomic_t g_stop = 0;

void requestStop(int)
{
    g_stop = 1;
}

int64_t monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct FileCloser {
    void operator()(FILE *file) const { std::fclose(file); }
};
}

int main(int argc, char **argv)
{
    // Fonts only: the scene reaches the X server through Xlib, not through Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("kind"), QStringLiteral("Scene."), QStringLiteral("kind")});
    parser.addOption({QStringLiteral("ticks"), QStringLiteral("Tick log."), QStringLiteral("file")});
    parser.process(app);
    const auto kind = sceneKindFromName(parser.value(QStringLiteral("kind")));
    if (!kind || !parser.isSet(QStringLiteral("ticks"))) {
        std::fprintf(stderr, "usage: cast_scene --kind static|desktop|motion --ticks FILE\n");
        return 2;
    }
    ShmScreen screen;
    if (!screen.open())
        return 1;
    std::unique_ptr<FILE, FileCloser> log(std::fopen(parser.value(QStringLiteral("ticks")).toLocal8Bit().constData(), "w"));
    if (!log)
        return 1;
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);

    const SceneRenderer renderer(*kind, screen.size());
    const QRect whole(QPoint(0, 0), screen.size());
    const int64_t tickNs = 1000000000 / SceneRenderer::kTicksPerSecond;
    const int64_t startNs = monotonicNs();
    int64_t lastContent = -1;
    uint32_t tick = 0;
    while (!g_stop) {
        const uint32_t content = renderer.contentFrame(tick);
        if (int64_t(content) != lastContent) {
            renderer.render(tick, screen.image());
            screen.put(whole);
            if (*kind == SceneKind::Desktop)
                screen.movePointer(renderer.pointerPosition(content));
            lastContent = content;
        } else if (*kind != SceneKind::Static) {
            renderer.paintTimeCode(tick, screen.image());
            screen.put(SceneRenderer::timeCodeRect());
        }
        std::fprintf(log.get(), "%u %lld\n", tick, static_cast<long long>(monotonicNs()));
        if (tick == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (*kind == SceneKind::Static) {
            // Nothing changes: sleep until asked to end.
            while (!g_stop)
                pause();
            break;
        }
        // Next tick on the wall clock's grid; ticks missed while drawing are skipped.
        const int64_t now = monotonicNs();
        tick = static_cast<uint32_t>((now - startNs) / tickNs + 1);
        const int64_t due = startNs + int64_t(tick) * tickNs;
        const timespec wake {static_cast<time_t>(due / 1000000000), static_cast<long>(due % 1000000000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
    }
    return 0;
}
