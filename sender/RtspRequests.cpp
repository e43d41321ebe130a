/*
 * Builds the heads of RTSP requests as bytes and sends nothing itself. Each public function picks
 * a method and its extra lines, and a shared helper puts the request line, CSeq and User-Agent in
 * front. A body appears only as its length, so exactly that many bytes must follow the head.
 */
#include "RtspRequests.h"

#include "SenderVersion.h"

#include <QStringList>

namespace RtspRequests {

namespace {

QByteArray head(const QString &method, const QString &host, int cseq, const QStringList &moreLines)
{
    // Both values go into one arg() call, so a percent sign in host is not taken for a
    // placeholder.
    QStringList lines { QStringLiteral("%1 rtsp://%2 RTSP/1.0").arg(method, host),
                        QStringLiteral("CSeq: %1").arg(cseq),
                        QStringLiteral("User-Agent: %1").arg(QLatin1String(kSenderUserAgent)) };
    lines += moreLines;
    // The join leaves the last line open: the first CR LF ends it, the second forms the empty
    // line.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")).toLatin1();
}

QString contentLength(int length)
{
    return QStringLiteral("Content-Length: %1").arg(length);
}

QString aspectRatioLine(int aspectRatio)
{
    return QStringLiteral("AspectRatio: %1").arg(aspectRatio);
}

} // namespace

QByteArray videoSetupHead(const QString &host, int cseq, int aspectRatio, int bodyLength)
{
    return head(QStringLiteral("SETUP"), host, cseq, { aspectRatioLine(aspectRatio), contentLength(bodyLength) });
}

QByteArray audioSetupHead(const QString &host, int cseq, int bodyLength)
{
    return head(QStringLiteral("SETUP"), host, cseq, { contentLength(bodyLength) });
}

QByteArray optionsHead(const QString &host, int cseq, int slideShow)
{
    return head(QStringLiteral("OPTIONS"), host, cseq,
                { QStringLiteral("PPTSlideShow: %1").arg(slideShow), contentLength(0) });
}

QByteArray setParameterHead(const QString &host, int cseq, int aspectRatio)
{
    return head(QStringLiteral("SET_PARAMETER"), host, cseq, { contentLength(0), aspectRatioLine(aspectRatio) });
}

QByteArray teardownHead(const QString &host, int cseq, int bodyLength)
{
    return head(QStringLiteral("TEARDOWN"), host, cseq, { contentLength(bodyLength) });
}

} // namespace RtspRequests
