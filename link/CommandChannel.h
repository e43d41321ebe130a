#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

// Every message the PC writes on a receiver's command channel (TCP 8121), built as exact
// bytes. Values placed in a line never carry CR or LF, so they cannot forge a line.
namespace CommandChannel {

constexpr quint16 kPort = 8121;

// A position on a view of the given size, in the receiver's fixed 1280 x 720 space.
QPoint scaledPoint(const QSize &viewSize, const QPointF &localPosition);

QByteArray clearDraw();
QByteArray keyEvent(int code);
QByteArray menuKeyEvent(int code);
QByteArray touchPress(const QPoint &point);
QByteArray touchMove(const QPoint &point);
QByteArray touchRelease(const QPoint &point);
QByteArray longPress(const QPoint &point);
QByteArray paintPress(const QPoint &point);
QByteArray paintMove(const QPoint &point);
QByteArray paintRelease(const QPoint &point);
QByteArray inputContent(const QString &text);
QByteArray startTvMirror();
QByteArray stopTvMirror();
QByteArray drawEnabled(bool on);
QByteArray penStyle(int argb, int width);

QByteArray passwordConfigQuery();
QByteArray serverInfoQuery();
QByteArray checkPassword(const QString &codeOrPassword);
QByteArray olderReceiverProbe(const QString &clientName);
QByteArray fileServerAnnouncement(int port);
QByteArray openFile(const QString &firstField, const QString &secondField);
QByteArray sayByebye(const QString &clientName);

// The text with every CR and LF removed.
QString withoutLineBreaks(QString text);

} // namespace CommandChannel
