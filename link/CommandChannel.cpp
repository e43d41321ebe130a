/*
 * Builds the text messages of a command protocol as byte arrays; it sends nothing and keeps no
 * state. A message begins with a keyword line ended by CR LF, followed by its fields. Some
 * messages close with an empty line and others with a single line end, and text is encoded as
 * UTF-8, Latin-1 or the local code page depending on the message, so these details must not be
 * unified.
 */
#include "CommandChannel.h"

#include <QTextCodec>

#include <cmath>

namespace CommandChannel {

namespace {

constexpr int kSpaceWidth = 1280;
constexpr int kSpaceHeight = 720;

QByteArray localCodePage(const QString &text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

QByteArray touch(char phase, const QPoint &point)
{
    // The phase is '0' for press, '2' for move and '1' for release, as in paint(). A press at
    // 640,360 gives the keyword line, "0" and "{640,360}", each with its line end.
    return QByteArray("MIRRORTOUCHEVENT\r\n") + phase + "\r\n{" + number(point.x()) + ',' + number(point.y()) + "}\r\n";
}

QByteArray paint(char phase, const QPoint &point)
{
    return QByteArray("PAINT_MSG\r\n") + phase + ' ' + number(point.x()) + ' ' + number(point.y()) + "\r\n\r\n";
}

int scaled(double position, int span, int extent)
{
    const qint32 rounded = qint32(std::floor(position + 0.5)); // halves toward positive infinity
    // Position 400.4 in a view 800 wide rounds to 400, and 400 * 1280 / 800 gives 640. The product
    // must fit 32 bits, which limits positions to about 1.6 million. An extent of 0 counts as 1 to
    // avoid dividing by zero. Nothing is clamped, so a point outside the view stays outside the
    // target space.
    return qint32(rounded * span) / qMax(1, extent);
}

} // namespace

// Line ends separate the fields of a message, so a line break inside a name or password would be
// taken for the start of the next field.
QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QPoint scaledPoint(const QSize &viewSize, const QPointF &localPosition)
{
    return QPoint(scaled(localPosition.x(), kSpaceWidth, viewSize.width()),
        scaled(localPosition.y(), kSpaceHeight, viewSize.height()));
}

QByteArray clearDraw() { return QByteArrayLiteral("CLEAR\r\ntrue\r\n\r\n"); }
QByteArray keyEvent(int code) { return "KEYEVENT\r\n" + number(code) + "\r\n\r\n"; }
// Differs from keyEvent() only in lacking the closing empty line.
QByteArray menuKeyEvent(int code) { return "KEYEVENT\r\n" + number(code) + "\r\n"; }
QByteArray touchPress(const QPoint &point) { return touch('0', point); }
QByteArray touchMove(const QPoint &point) { return touch('2', point); }
QByteArray touchRelease(const QPoint &point) { return touch('1', point); }

QByteArray longPress(const QPoint &point)
{
    // Two messages in one array: the switch event first, then the long press with its point.
    return "SWICHEVENT\r\n1\r\n\r\nTOUCHLOGNPRESS\r\n{" + number(point.x()) + ',' + number(point.y()) + "}\r\n";
}

QByteArray paintPress(const QPoint &point) { return paint('0', point); }
QByteArray paintMove(const QPoint &point) { return paint('2', point); }
QByteArray paintRelease(const QPoint &point) { return paint('1', point); }

QByteArray inputContent(const QString &text)
{
    // A NUL would end the message early on the receiver's side; the text goes without it.
    QString content = text;
    content.remove(QChar(0));
    // The count is taken after the NULs are gone and is in UTF-16 units, not bytes: "é" counts as
    // 1 but takes two bytes in UTF-8. Line breaks in the text are kept.
    return "CONTENT\r\n1\r\n" + number(content.size()) + ' ' + content.toUtf8() + "\r\n\r\n";
}

QByteArray startTvMirror() { return QByteArrayLiteral("TVMirrorStart\r\n0\r\n"); }
QByteArray stopTvMirror() { return QByteArrayLiteral("TVMirrorStop\r\n0\r\n"); }
QByteArray drawEnabled(bool on) { return QByteArray("DRAW\r\n") + (on ? '1' : '0') + "\r\n\r\n"; }
// The colour goes out as a signed decimal number: opaque red, 0xFFFF0000, is written as -65536.
QByteArray penStyle(int argb, int width) { return "PEN_STYLE\r\n" + number(argb) + "\r\n" + number(width) + "\r\n\r\n"; }

QByteArray passwordConfigQuery() { return QByteArrayLiteral("GETPASSWORDCONFIG\r\nplovex\r\n\r\n"); }
QByteArray serverInfoQuery() { return QByteArrayLiteral("getServerInfo\r\n1\r\n\r\n"); }

QByteArray checkPassword(const QString &codeOrPassword)
{
    return "CHECKPASSWORD\r\n" + localCodePage(withoutLineBreaks(codeOrPassword)) + "\r\n\r\n";
}

QByteArray olderReceiverProbe(const QString &clientName)
{
    // Uses the keyword of checkPassword() but carries a name in Latin-1 and ends without the empty
    // line.
    return "CHECKPASSWORD\r\n" + withoutLineBreaks(clientName).toLatin1() + "\r\n";
}

QByteArray fileServerAnnouncement(int port)
{
    return "auth\r\ntest " + number(port) + " Plovex \r\n\r\n";
}

QByteArray openFile(const QString &firstField, const QString &secondField)
{
    // Spaces separate the two fields and are not escaped, so a space inside a field looks the same
    // as the separator.
    return "Openfile\r\nOpen /" + localCodePage(withoutLineBreaks(firstField)) + ' '
        + localCodePage(withoutLineBreaks(secondField)) + " \r\n";
}

QByteArray sayByebye(const QString &clientName)
{
    return "sayByebye\r\n" + withoutLineBreaks(clientName).toUtf8() + "\r\n2\r\n\r\n";
}

} // namespace CommandChannel
