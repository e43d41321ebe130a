// Our mirror receiver as the benchmark runs it: the receiver's servers (the data server
// on TCP 51030), the decode thread and one offscreen view of the given size, plus a
// counting view behind it. Prints "listening" once the servers run, "first NS" when the
// first picture reached the view and "done NS COUNT" when COUNT pictures have (monotonic
// nanoseconds); ends on SIGTERM or SIGINT, printing "count COUNT" and "painted COUNT" (the
// pictures the view painted: fewer when painting fell behind and skipped some).
//   cast_receiver --expect N [--view WxH]
#include "SceneKind.h"
#include "VideoFrame.h"
#include "VideoOutputWidget.h"
#include "VideoPreview.h"
#include "VideoPreviewImpl.h"
#include "VideoPreviewServer.h"
#include "VideoRenderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void forwardSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Sees every picture after the real view has drawn it (the fan-out runs in order on the
// decode thread) and takes it as it comes, so it adds no conversion of its own.
class CountingRenderer : public VideoRenderer {
public:
    explicit CountingRenderer(int expected)
        : m_expected(expected)
    {
    }
    bool isSupported(int) const override { return true; }
    QSize rendererSize() const override { return {}; }
    void receive(const VideoFrame &frame) override
    {
        if (!frame.isValid())
            return;
        const int count = ++m_count;
        if (count == 1)
            std::printf("first %lld\n", monotonicNs());
        if (count == m_expected)
            std::printf("done %lld %d\n", monotonicNs(), count);
        if (count == 1 || count == m_expected)
            std::fflush(stdout);
    }
    int count() const { return m_count; }

private:
    const int m_expected;
    std::atomic<int> m_count {0};
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("expect"), QStringLiteral("Pictures to wait for."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("view"), QStringLiteral("View size."), QStringLiteral("WxH"),
                      QStringLiteral("1280x720")});
    parser.process(app);
    const QSize viewSize = sizeFromText(parser.value(QStringLiteral("view")));
    if (!viewSize.isValid() || socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return 2;
    std::signal(SIGTERM, forwardSignal);
    std::signal(SIGINT, forwardSignal);
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QApplication::quit);

    VideoPreview view(nullptr);
    view.resize(viewSize);
    view.show();
    view.setActive(true);
    CountingRenderer counter(parser.value(QStringLiteral("expect")).toInt());
    VideoPreviewImpl counting(&counter);
    VideoPreviewServer::instance()->addPreview(&counting);
    std::printf("listening\n");
    std::fflush(stdout);
    const int result = app.exec();
    VideoPreviewServer::instance()->removePreview(&counting);
    std::printf("count %d\npainted %d\n", counter.count(), view.output()->picturesShown());
    return result;
}
