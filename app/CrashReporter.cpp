/*
 * Connects the program to the platform's crash handling. In a normal run it installs the handlers
 * and names the dump folder; in the reporter process it reads the dump given on the command line
 * and hands it to CrashInfor.
 */
#include "CrashReporter.h"

#include "CrashDump.h"
#include "CrashInfor.h"
#include "DataFolder.h"
#include "ProcessLog.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cstring>

namespace {
const char kCrashReportArgument[] = "--crash-report";
}

void installCrashFilter()
{
    corvane::platform::installCrashHandlers(kCrashReportArgument);
}

void enableCrashDumps()
{
    // Folder and UTC offset are worked out ahead, because a signal handler cannot call Qt safely.
    corvane::platform::setCrashDumpFolder(QFile::encodeName(corvane::dataFolder()),
                                          QDateTime::currentDateTime().offsetFromUtc());
}

bool isCrashReporterInvocation(int argc, char **argv)
{
    return argc == 3 && std::strcmp(argv[1], kCrashReportArgument) == 0;
}

int runCrashReporter(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The data folder path contains this name, so it is set before the log and settings are used.
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    setUpProcessLog();
    corvane::platform::CrashDump dump;
    if (!corvane::platform::readCrashDump(QFile::decodeName(argv[2]), &dump)) {
        qWarning("CrashReporter: unreadable dump %s", argv[2]);
        return 1;
    }
    CrashInfor infor(readCrashReportHost());
    infor.report(dump);
    return 0;
}
