/*
 * Listens from construction on; bytes sent while no client is connected are dropped.
 */
#include "BoxStateChannel.h"

#include <QTcpSocket>

BoxStateChannel::BoxStateChannel(const QHostAddress &address, QObject *parent)
    : BoxTcpEndpoint(address, 52030, parent)
{
    listen();
}

void BoxStateChannel::send(const QByteArray &bytes)
{
    if (!client())
        return;
    write(client(), bytes);
    client()->flush();
}
