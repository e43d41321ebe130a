// A program that crashes on purpose, the way the client would: handlers installed first,
// dumps enabled once the data folder exists. Modes: segv, abort, overflow, deep.
#include "CrashReporter.h"
#include "DataFolder.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

// Outside any namespace, so that the crash log names them plainly.
volatile int gSink = 0;

__attribute__((noinline)) void crashHere(int depth)
{
    gSink = depth;
    *reinterpret_cast<volatile int *>(0x10) = depth;
}

__attribute__((noinline)) void descend(int depth, int crashAt)
{
    if (depth == crashAt)
        crashHere(depth);
    else
        descend(depth + 1, crashAt);
    gSink = gSink + 1; // keeps the call from becoming a jump
}

__attribute__((noinline)) int overflow(int depth)
{
    volatile char block[4096];
    block[0] = char(depth);
    if (depth < 0) // never: keeps the compiler from calling this recursion endless
        return block[0];
    return overflow(depth + 1) + block[0];
}

int main(int argc, char *argv[])
{
    if (isCrashReporterInvocation(argc, argv))
        return runCrashReporter(argc, argv);
    installCrashFilter();
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    corvane::ensureDataFolder();
    enableCrashDumps();

    const char *mode = argc > 1 ? argv[1] : "segv";
    if (std::strcmp(mode, "abort") == 0)
        std::abort();
    if (std::strcmp(mode, "overflow") == 0)
        return overflow(0);
    descend(0, std::strcmp(mode, "deep") == 0 ? 150 : 3);
    return 0;
}
