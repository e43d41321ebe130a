// A long meeting: the whole program, started as a user starts it on the X server of the
// launcher (tests/support/run-test.sh --xvfb), connects to the scripted box across a veth pair,
// mirrors, pauses, resumes, stops and disconnects, cycle after cycle, all through its window
// with XTest. After each cycle it prints what the program's process holds: anonymous memory
// (and how much of it sits in the allocator's main heap and in the heaps of its other
// arenas), resident memory, threads and descriptors, the last two also while connected,
// while mirroring and once mirroring has stopped; at the end the growth from cycle 3 and
// what the process holds beyond what it held before the first cast. Run by
// bench/memory/long-meeting.sh.
#include "BoxMessenger.h"
#include "BoxNamespace.h"
#include "FiguresOutput.h"
#include "MainWindowPoints.h"
#include "ProcessFigures.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "TestEnv.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <cstdarg>
#include <cstdio>

namespace {

// Points of the mirroring page at scale 1.
const QPoint kPauseButton(698, 489);
const QPoint kStopButton(748, 489);

struct Timing {
    int cycles = 20;
    int mirrorS = 25;
    int pauseS = 3;
    int resumeS = 10;
    int settleS = 2;
};

struct Cycle {
    ProcessFigures connected;
    ProcessFigures mirroring;
    ProcessFigures stopped;
    ProcessFigures ended;
};

class Meeting {
public:
    explicit Meeting(const Timing &timing)
        : m_timing(timing)
    {
    }
    bool setUp(QString *error);
    bool runCycle(int cycle, Cycle *figures, QString *error);
    ProcessFigures figures() { return ProcessFigures::of(m_program.process().processId()); }
    // Once Qt's pool threads have ended (they do 30 s after their last job), or after 40 s.
    ProcessFigures figuresWithoutPool()
    {
        corvane::test::waitUntil([&] { return figures().pooledThreads == 0; }, 40000);
        return figures();
    }
    void stop() { m_program.stop(); }

private:
    // Waits for the program's count-th "Notify Status: <status>" line.
    bool waitForStatus(int status, int count);
    void settle() const { QTest::qWait(m_timing.settleS * 1000); }

    Timing m_timing;
    BoxNamespace m_box;
    ProgramUnderTest m_program;
};

bool Meeting::setUp(QString *error)
{
    return startWithBoxReadyForMirroring(m_box, m_program, error);
}

bool Meeting::waitForStatus(int status, int count)
{
    const QRegularExpression line(QStringLiteral("Notify Status: %1\\s*$").arg(status));
    return corvane::test::waitUntil([&] { return m_program.logLines().filter(line).size() >= count; },
                                    corvane::test::kWaitMs);
}

bool Meeting::runCycle(int cycle, Cycle *figures, QString *error)
{
    const auto failed = [&](const char *step) {
        *error = QStringLiteral("cycle %1: %2").arg(cycle).arg(QLatin1String(step));
        return false;
    };
    if (!m_program.connectByTyping(BoxNamespace::boxAddress().toString()))
        return failed("not connected");
    m_box.run([](ReceiverBox &box) { box.messenger().sendLine(R"({"castMode":1})"); });
    if (!waitForStatus(24, cycle))
        return failed("no cast mode");
    settle();
    figures->connected = this->figures();

    m_program.click(kMirrorButton);
    if (!waitForStatus(6, cycle))
        return failed("no first frame");
    QTest::qWait(m_timing.mirrorS * 1000);
    figures->mirroring = this->figures();

    m_program.click(kPauseButton);
    if (!m_program.waitForLog(QStringLiteral("mirror pause!"), cycle))
        return failed("not paused");
    QTest::qWait(m_timing.pauseS * 1000);
    m_program.click(kPauseButton);
    if (!waitForStatus(9, cycle))
        return failed("not resumed");
    QTest::qWait(m_timing.resumeS * 1000);

    m_program.click(kStopButton);
    if (!waitForStatus(10, cycle))
        return failed("not stopped");
    settle();
    figures->stopped = this->figures();

    m_program.click(kDisconnectButton);
    if (!waitForStatus(4, cycle))
        return failed("not disconnected");
    settle();
    figures->ended = this->figures();
    return true;
}

// Where the table goes (keepOnlyTheFigures).
FILE *s_table = stdout;

void print(const char *format, ...) __attribute__((format(printf, 1, 2)));
void print(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(s_table, format, arguments);
    va_end(arguments);
    std::fflush(s_table);
}

// What one list holds more of than the other, "name (+n)" each.
QString surplus(QStringList more, const QStringList &fewer)
{
    for (const QString &item : fewer)
        more.removeOne(item);
    QMap<QString, int> counts;
    for (const QString &item : more)
        counts[item] += 1;
    QStringList words;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        words << QStringLiteral("%1 (+%2)").arg(it.key()).arg(it.value());
    return words.isEmpty() ? QStringLiteral("nothing") : words.join(QStringLiteral(", "));
}

QString fourCounts(const Cycle &cycle, int ProcessFigures::*count)
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(cycle.connected.*count)
        .arg(cycle.mirroring.*count)
        .arg(cycle.stopped.*count)
        .arg(cycle.ended.*count);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    corvane::test::initTestApplication();
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption cycles(QStringLiteral("cycles"), QStringLiteral("cycles (20)"), QStringLiteral("n"), "20");
    const QCommandLineOption mirror(QStringLiteral("mirror"), QStringLiteral("seconds of mirroring (25)"),
                                    QStringLiteral("s"), "25");
    const QCommandLineOption pause(QStringLiteral("pause"), QStringLiteral("seconds paused (3)"), QStringLiteral("s"),
                                   "3");
    const QCommandLineOption resume(QStringLiteral("resume"), QStringLiteral("seconds mirroring after resuming (10)"),
                                    QStringLiteral("s"), "10");
    const QCommandLineOption settle(QStringLiteral("settle"),
                                    QStringLiteral("seconds waited after a stop or disconnect before reading (2)"),
                                    QStringLiteral("s"), "2");
    parser.addOptions({ cycles, mirror, pause, resume, settle });
    parser.process(app);
    Timing timing;
    timing.cycles = qMax(1, parser.value(cycles).toInt());
    timing.mirrorS = qMax(1, parser.value(mirror).toInt());
    timing.pauseS = qMax(1, parser.value(pause).toInt());
    timing.resumeS = qMax(1, parser.value(resume).toInt());
    timing.settleS = qMax(0, parser.value(settle).toInt());

    s_table = keepOnlyTheFigures();
    Meeting meeting(timing);
    QString error;
    if (!meeting.setUp(&error)) {
        print("bench_long_meeting: %s\n", qPrintable(error));
        return 1;
    }
    print("long meeting: %d cycles of connect, mirror %d s, pause %d s, resume %d s, stop and disconnect\n",
          timing.cycles, timing.mirrorS, timing.pauseS, timing.resumeS);
    print("memory in MB once disconnected, and anonymous memory after the first %d s of mirroring;\n"
          "threads (without Qt's idle pool threads), the pool's threads and descriptors (theirs included)\n"
          "connected/mirroring/stopped/disconnected\n",
          timing.mirrorS);
    print("%-6s %7s %7s %7s %6s %7s %10s   %-13s %-9s %s\n", "cycle", "anon", "heap", "arenas", "heaps", "RSS",
          "mirroring", "threads", "Qt pool", "descriptors");
    // Start-up converts pictures on Qt's pool: the figures before the first cast are read once
    // those threads have ended.
    const ProcessFigures start = meeting.figuresWithoutPool();
    print("%-6s %7.1f %7.1f %7.1f %6d %7.1f %10s   %-13d %-9d %d\n", "start", start.anonymousMb, start.mainHeapMb,
          start.arenaHeapsMb, start.arenaHeaps, start.rssMb, "", start.threads, start.pooledThreads,
          start.descriptors);

    QList<Cycle> done;
    for (int i = 1; i <= timing.cycles; ++i) {
        Cycle cycle;
        if (!meeting.runCycle(i, &cycle, &error)) {
            print("bench_long_meeting: %s\n", qPrintable(error));
            meeting.stop();
            return 1;
        }
        done.append(cycle);
        const ProcessFigures &end = cycle.ended;
        print("%-6d %7.1f %7.1f %7.1f %6d %7.1f %10.1f   %-13s %-9s %s\n", i, end.anonymousMb, end.mainHeapMb,
              end.arenaHeapsMb, end.arenaHeaps, end.rssMb, cycle.mirroring.anonymousMb,
              qPrintable(fourCounts(cycle, &ProcessFigures::threads)),
              qPrintable(fourCounts(cycle, &ProcessFigures::pooledThreads)),
              qPrintable(fourCounts(cycle, &ProcessFigures::descriptors)));
    }
    const ProcessFigures final = meeting.figuresWithoutPool();
    meeting.stop();

    const Cycle &first = done.first();
    // Growth is counted from cycle 3 on (or the last one of a shorter run).
    const int from = qMin(3, int(done.size()));
    const Cycle &third = done.at(from - 1);
    print("\nanonymous memory after cycle %d: %.1f MB, after cycle %d: %.1f MB, growth %+.1f MB\n",
          int(done.size()), done.last().ended.anonymousMb, from, third.ended.anonymousMb,
          done.last().ended.anonymousMb - third.ended.anonymousMb);
    print("before the first cast: %d threads and %d descriptors on the list, %d and %d connected\n", start.threads,
          start.descriptors, first.connected.threads, first.connected.descriptors);
    int strayConnected = 0;
    int strayDisconnected = 0;
    for (const Cycle &cycle : done) {
        strayConnected = qMax(strayConnected, cycle.stopped.threads - first.connected.threads);
        strayDisconnected = qMax(strayDisconnected, cycle.ended.threads - start.threads);
    }
    print("threads left over at most, Qt's pool aside: %+d once mirroring had stopped, %+d once disconnected\n",
          strayConnected, strayDisconnected);
    print("after the last cycle, Qt's pool threads ended: %d threads (%+d), %d descriptors (%+d)\n", final.threads,
          final.threads - start.threads, final.descriptors, final.descriptors - start.descriptors);
    print("  more threads than at the start: %s\n", qPrintable(surplus(final.threadNames, start.threadNames)));
    print("  more descriptors than at the start: %s\n",
          qPrintable(surplus(final.descriptorKinds, start.descriptorKinds)));
    return 0;
}
