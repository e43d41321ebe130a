// Our sender as the benchmark runs it: one mirroring run (desktop_rtsp with
// desktop_namager and FFEncoder) of the X screen in $DISPLAY towards the scripted receiver
// box, whose control session answers with the given frame rate. The video data connection
// (TCP 51030 on the box's address) is the benchmark's own recording listener.
// The frame rate comes from the sender's own setting (Plovex.ini in the working folder),
// which the benchmark writes: the box answers feature 0, so its "Framerate" (the same
// rate) is not applied. The process log is set up as the program sets it up;
// the sender's statistics lines are also printed as "stats NS TEXT" (monotonic
// nanoseconds). Prints "first" when the first frame has been sent; ends on SIGTERM or SIGINT.
// Over the emulated link the box and the sender run apart, one on each side: "--role box"
// runs the box alone (it prints "listening"), "--role sender" the sender alone.
//   cast_sender --fps N [--box ADDRESS] [--role both|box|sender]
#include "BoxControlSession.h"
#include "BoxStateChannel.h"
#include "DataFolder.h"
#include "ProcessLog.h"
#include "QsLog.h"
#include "ReceiverBox.h"
#include "desktop_rtsp.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <plist/plist.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void forwardSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

// The video sender's once-a-second line: width/height/KiB/grab ms/encode ms/frames/rate.
void printStatistics(const QString &line, QsLogging::Level)
{
    static const QRegularExpression statistics(QStringLiteral("(\\d+(?:/\\d+){6})\"?\\s*$"));
    const QRegularExpressionMatch match = statistics.match(line);
    if (!match.hasMatch())
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("stats %lld %s\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                match.captured(1).toLatin1().constData());
    std::fflush(stdout);
}

QByteArray binaryPlist(plist_t root)
{
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    const QByteArray body(bytes, int(length));
    std::free(bytes);
    plist_free(root);
    return body;
}

// A box that accepts the cast at 1920 x 1080 and the given rate, without sound.
void scriptBox(ReceiverBox &box, int fps)
{
    plist_t video = plist_new_dict();
    plist_dict_set_item(video, "casting_win_width", plist_new_string("1920"));
    plist_dict_set_item(video, "casting_win_height", plist_new_string("1080"));
    plist_dict_set_item(video, "Framerate", plist_new_string(QByteArray::number(fps).constData()));
    plist_dict_set_item(video, "feature", plist_new_string("0"));
    box.controlSession()->setVideoSetupReply(binaryPlist(video));
    plist_t stream = plist_new_dict();
    plist_dict_set_item(stream, "type", plist_new_uint(96));
    plist_dict_set_item(stream, "dataPort", plist_new_uint(0));
    plist_dict_set_item(stream, "controlPort", plist_new_uint(0));
    plist_t streams = plist_new_array();
    plist_array_append_item(streams, stream);
    plist_t audio = plist_new_dict();
    plist_dict_set_item(audio, "streams", streams);
    box.controlSession()->setAudioSetupReply(binaryPlist(audio));
    box.stateChannel();
}
}

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("fps"), QStringLiteral("Frame rate the box asks for."), QStringLiteral("n"),
                      QStringLiteral("25")});
    parser.addOption({QStringLiteral("box"), QStringLiteral("The box's address."), QStringLiteral("address"),
                      QStringLiteral("127.0.0.2")});
    parser.addOption({QStringLiteral("role"), QStringLiteral("both, box or sender."), QStringLiteral("role"),
                      QStringLiteral("both")});
    parser.process(app);
    const QString role = parser.value(QStringLiteral("role"));
    const QString boxAddress = parser.value(QStringLiteral("box"));
    if (role != QLatin1String("both") && role != QLatin1String("box") && role != QLatin1String("sender")) {
        std::fprintf(stderr, "cast_sender: --role is both, box or sender\n");
        return 2;
    }
    corvane::ensureDataFolder();
    setUpProcessLog();
    QsLogging::LogRouter::instance().attachDestination(QsLogging::createFunctorDestination(&printStatistics));
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return 2;
    std::signal(SIGTERM, forwardSignal);
    std::signal(SIGINT, forwardSignal);
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QGuiApplication::quit);

    std::unique_ptr<ReceiverBox> box;
    if (role != QLatin1String("sender")) {
        box = std::make_unique<ReceiverBox>(QHostAddress(boxAddress));
        scriptBox(*box, parser.value(QStringLiteral("fps")).toInt());
        if (role == QLatin1String("box")) {
            std::printf("listening\n");
            std::fflush(stdout);
            return app.exec();
        }
    }
    desktop_rtsp session(boxAddress.toLatin1().constData(), 0, true);
    QObject::connect(&session, &desktop_rtsp::notifyStatus, &app, [&app](int status) {
        std::printf(status == 0 ? "first\n" : "status %d\n", status);
        std::fflush(stdout);
        if (status != 0)
            app.quit();
    });
    session.setFlag(false);
    session.startRTSP();
    const int result = app.exec();
    session.stopRTSP();
    return result;
}
