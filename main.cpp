#include "ClientVersion.h"
#include "CorvaneMainWindow.h"
#include "CrashReporter.h"
#include "DataFolder.h"
#include "FontSubstitutions.h"
#include "InstanceGuard.h"
#include "ProcessLog.h"
#include "ProcessMemory.h"
#include "ProcessPriority.h"
#include "QsLog.h"
#include "SingleApplication.h"
#include "Translator.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>

int main(int argc, char *argv[])
{
    // Before any thread exists: every cast's pictures go back to the system when it ends.
    corvane::platform::returnLargeBlocksWhenFreed();

    // The same program, started by the crash handler of a crashed copy, reports its crash.
    if (isCrashReporterInvocation(argc, argv))
        return runCrashReporter(argc, argv);

    // The network-configuration manager is not to poll: its timer gets the longest interval
    // there is, since a negative one is refused with a warning at every start.
    qputenv("QT_BEARER_POLL_TIMEOUT", QByteArray::number(std::numeric_limits<int>::max()));
    installCrashFilter();
    // Every window paints in software: without this each one is made ready for OpenGL, which
    // loads the system's GL driver (tens of megabytes, a tenth of a second) at the first show.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);

    SingleApplication a(argc, argv, true, SingleApplication::User, 100);
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    installFontSubstitutions();
    loadTranslator();
    corvane::ensureDataFolder();
    enableCrashDumps();
    setUpProcessLog();

    QLOG_INFO() << "************************************************************************";
    QLOG_INFO() << "CorvaneCast Client Start"
                << "ver::" << kClientVersion;
    QLOG_DEBUG() << "a.isPrimary " << a.isPrimary();
    QLOG_DEBUG() << "a.isSecondary " << a.isSecondary();

    if (isAnotherInstanceRunning("com.plovex.pc") < 0)
        return -1;
    QLOG_INFO() << "CorvaneCast Client Start by EXE";

    CorvaneMainWindow window;
    window.move(centredPosition(QGuiApplication::primaryScreen()->geometry(), window.size()));
    window.show();
    bringWindowToFront(window.winId(), false);
    corvane::platform::raiseProcessPriority();
    return a.exec();
}
