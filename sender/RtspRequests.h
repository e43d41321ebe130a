#pragma once

#include <QByteArray>
#include <QString>

// Heads of the control session's requests: text lines ended by CR LF and closed by an
// empty line. Each names the receiver's address and the request's sequence number.
namespace RtspRequests {

QByteArray videoSetupHead(const QString &host, int cseq, int aspectRatio, int bodyLength);
QByteArray audioSetupHead(const QString &host, int cseq, int bodyLength);
QByteArray optionsHead(const QString &host, int cseq, int slideShow);
QByteArray setParameterHead(const QString &host, int cseq, int aspectRatio);
QByteArray teardownHead(const QString &host, int cseq, int bodyLength);

} // namespace RtspRequests
