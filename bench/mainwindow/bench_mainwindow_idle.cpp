// The program at rest, as a user leaves it: the whole program on the X server of the launcher
// (tests/support/run-test.sh --xvfb), the scripted box in a second network namespace across a
// veth pair answering discovery, the messenger and the keep-alive. Prints the CPU the program
// takes (utime + stime from /proc) over S seconds on the receiver list with discovery
// running, then connected to the box and not mirroring, each with the program's resident
// memory and the machine's load average. Beside the list's figure, measured over the same
// seconds, the yardstick (bench_idle_yardstick) turning the spinner the list must turn: what
// this machine charges for it, and the program's figure as a ratio to it. Run by
// bench/mainwindow/run.sh.
//   bench_mainwindow_idle [--seconds S] [--settle S]
#include "BoxDiscovery.h"
#include "BoxNamespace.h"
#include "FiguresOutput.h"
#include "MainWindowPoints.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "TestEnv.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// utime + stime of the whole process, in clock ticks.
long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    return fields.size() > 12 ? fields.at(11).toLong() + fields.at(12).toLong() : -1;
}

double statusMb(qint64 pid, const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).simplified().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QByteArray loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

struct IdleShares {
    double program = 0;
    double yardstick = -1; // none measured
};

// The shares of one core the program and (when given) the yardstick take over the same next
// seconds.
IdleShares idlePercents(qint64 program, qint64 yardstick, int seconds)
{
    const long programBefore = cpuTicks(program);
    const long yardstickBefore = yardstick > 0 ? cpuTicks(yardstick) : 0;
    QTest::qWait(seconds * 1000);
    const double ticksPerPercent = double(sysconf(_SC_CLK_TCK)) * seconds / 100.0;
    IdleShares shares;
    shares.program = (cpuTicks(program) - programBefore) / ticksPerPercent;
    if (yardstick > 0)
        shares.yardstick = (cpuTicks(yardstick) - yardstickBefore) / ticksPerPercent;
    return shares;
}

// The yardstick started beside the program, clear of its window; false when it cannot start.
bool startYardstick(QProcess *yardstick)
{
    yardstick->setProcessChannelMode(QProcess::ForwardedChannels);
    yardstick->start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_idle_yardstick"), QStringList());
    return yardstick->waitForStarted(5000);
}

void stopYardstick(QProcess *yardstick)
{
    yardstick->kill();
    yardstick->waitForFinished(5000);
}

// Where the figures go (keepOnlyTheFigures).
FILE *s_figures = stdout;

void printIdle(const char *state, const IdleShares &shares, int seconds, qint64 pid)
{
    QByteArray beside;
    if (shares.yardstick >= 0) {
        const QByteArray ratio = shares.yardstick > 0
            ? QByteArray::number(shares.program / shares.yardstick, 'f', 2)
            : QByteArray("-");
        beside = "; the yardstick turning the same spinner " + QByteArray::number(shares.yardstick, 'f', 2)
            + " %, ratio " + ratio;
    }
    std::fprintf(s_figures,
                 "CPU idle %s, over %d s: %.2f %% of one core (at most 0.3 %%)%s; RSS %.1f MB, peak %.1f MB; "
                 "load average %s\n",
                 state, seconds, shares.program, beside.constData(), statusMb(pid, "VmRSS"), statusMb(pid, "VmHWM"),
                 loadAverage().constData());
    std::fflush(s_figures);
}

int fail(const QString &why)
{
    std::fprintf(s_figures, "bench_mainwindow_idle: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    corvane::test::initTestApplication();
    QCommandLineParser parser;
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Seconds per figure."),
                                           QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption settleOption(QStringLiteral("settle"), QStringLiteral("Seconds before each figure."),
                                          QStringLiteral("S"), QStringLiteral("10"));
    parser.addOptions({ secondsOption, settleOption });
    parser.process(app);
    const int seconds = parser.value(secondsOption).toInt();
    const int settleMs = parser.value(settleOption).toInt() * 1000;
    s_figures = keepOnlyTheFigures();

    BoxNamespace box;
    QString error;
    if (!box.setUp(&error))
        return fail(error);
    bool listening = false;
    box.run([&](ReceiverBox &receiver) {
        receiver.discovery().setAnswer("Zorvinbox:Bench Room:a:b:c:sn=SN1:id=00AABBCCDDEE");
        listening = receiver.discovery().listen({ BoxNamespace::broadcastAddress(), QHostAddress::Broadcast })
            && listenForConnection(receiver);
    });
    if (!listening)
        return fail(QStringLiteral("the box cannot listen"));

    ProgramUnderTest program;
    if (!program.startOnBoxNetwork(&error))
        return fail(error);
    const qint64 pid = program.process().processId();
    // On the list: the title row's spinner turns.
    QProcess yardstick;
    if (!startYardstick(&yardstick))
        return fail(QStringLiteral("the yardstick does not start"));
    // Discovery answered and the list filled; what the start left to do is done.
    QTest::qWait(settleMs);
    printIdle("on the receiver list with discovery running", idlePercents(pid, yardstick.processId(), seconds),
              seconds, pid);
    // No other window takes the presses that connect.
    stopYardstick(&yardstick);

    if (!program.connectByTyping(BoxNamespace::boxAddress().toString()))
        return fail(QStringLiteral("the program did not connect to the box"));
    // Connected: the keep-alive's exchanges and the messenger's heartbeats.
    QTest::qWait(settleMs);
    printIdle("connected, not mirroring (messenger and keep-alive answered)", idlePercents(pid, 0, seconds), seconds,
              pid);
    program.stop();
    return 0;
}
