#include "CorvaneMainWindow.h"
#include "DataFolder.h"
#include "QsLog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    corvane::ensureDataFolder();

    QsLogging::LogRouter &log = QsLogging::LogRouter::instance();
    log.setLevel(QsLogging::TraceLevel);
    log.attachDestination(QsLogging::createDebugOutputDestination());
    log.attachDestination(QsLogging::createFileDestination(corvane::dataFolder() + QStringLiteral("/CorvaneCast.txt"),
                                                           QsLogging::EnableLogRotation, 10485760, 2));

    CorvaneMainWindow window;
    window.show();
    return app.exec();
}
