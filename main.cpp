#include "ClientVersion.h"
#include "CorvaneMainWindow.h"
#include "DataFolder.h"
#include "InstanceGuard.h"
#include "ProcessPriority.h"
#include "QsLog.h"
#include "SingleApplication.h"
#include "Translator.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

void setUpLog()
{
    QsLogging::LogRouter &log = QsLogging::LogRouter::instance();
    log.setLevel(QsLogging::TraceLevel);
    QsLogging::DestinationPtr file = QsLogging::createFileDestination(
        corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt"), QsLogging::EnableLogRotation, 10485760, 2);
    log.attachDestination(QsLogging::createDebugOutputDestination());
    log.attachDestination(file);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_BEARER_POLL_TIMEOUT", "-1");

    SingleApplication a(argc, argv, true, SingleApplication::User, 100);
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    loadTranslator();
    corvane::ensureDataFolder();
    setUpLog();

    QLOG_INFO() << "************************************************************************";
    QLOG_INFO() << "CorvaneCast Client Start"
                << "ver::" << kClientVersion;
    QLOG_DEBUG() << "a.isPrimary " << a.isPrimary();
    QLOG_DEBUG() << "a.isSecondary " << a.isSecondary();

    if (isAnotherInstanceRunning("com.plovex.pc") < 0)
        return -1;
    QLOG_INFO() << "CorvaneCast Client Start by EXE";

    CorvaneMainWindow window;
    window.move(centredPosition(QGuiApplication::primaryScreen()->availableGeometry(), window.size()));
    window.show();
    bringWindowToFront(window.winId(), false);
    corvane::platform::raiseProcessPriority();
    return a.exec();
}
