// The file sharing server on its own, for the load benchmark (run.sh): serves the data
// folder on TCP 8888 with the settings of the given webserver.ini until it is killed.
#include "HttpListener.h"
#include "StaticFileController.h"

#include <QCoreApplication>
#include <QSettings>

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: bench_httpserver <webserver.ini>");
        return 2;
    }
    const QString ini = QString::fromLocal8Bit(argv[1]);
    QSettings docrootSettings(ini, QSettings::IniFormat);
    docrootSettings.beginGroup(QStringLiteral("docroot"));
    QSettings listenerSettings(ini, QSettings::IniFormat);
    listenerSettings.beginGroup(QStringLiteral("listener"));
    StaticFileController controller(&docrootSettings);
    HttpListener listener(&listenerSettings, &controller);
    if (!listener.isListening())
        return 1;
    return app.exec();
}
