/*
 * Default request handler: it logs chunks and disconnects without using their data and ignores
 * resets; subclasses override these virtual methods.
 */
#include "tcprequesthandler.h"

#include <QDebug>

tcprequesthandler::tcprequesthandler(QObject *parent)
    : QObject(parent)
{
}

void tcprequesthandler::handle(QTcpSocket *, QByteArray)
{
    qDebug("tcprequesthandler handle message \n");
}

void tcprequesthandler::reset(QTcpSocket *) { }

void tcprequesthandler::handleDisConnect(QTcpSocket *)
{
    qDebug("handleDisConnect \n");
}
