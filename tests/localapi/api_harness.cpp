// The local control API as a caller would start it: the request handler, its server on the
// port given (8121 by default), and the event loop until a client sends stopRunning.
#include "ApiServer.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    const int port = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8121;
    ApiServer server(port);
    if (!server.isListening())
        return 1;
    std::printf("listening on %d\n", port);
    std::fflush(stdout);
    return QCoreApplication::exec();
}
