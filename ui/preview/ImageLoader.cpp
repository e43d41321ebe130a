#include "ImageLoader.h"

#include "PictureAssembly.h"
#include "QsLog.h"
#include "ScreenCapCodec.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
constexpr int kReceiveBufferBytes = 307200;
// Each handled datagram is followed by this pause, which bounds the rate of fragments.
constexpr int kPerDatagramPauseMs = 5;
// Longest wait for a datagram, so a stop is seen soon.
constexpr int kLongestWaitMs = 50;

void handleDatagram(const QByteArray &datagram, PictureAssembly &assembly, ImageLoader *loader)
{
    ScreenCapCodec::ReplyFragment fragment;
    switch (ScreenCapCodec::parseReply(datagram, &fragment)) {
    case ScreenCapCodec::ParseResult::TooShort:
        QLOG_DEBUG() << "ImageLoader: datagram of" << datagram.size() << "bytes is shorter than its header, dropped";
        return;
    case ScreenCapCodec::ParseResult::BadLength:
        QLOG_DEBUG() << "ImageLoader: datagram announces a payload it does not hold, dropped";
        return;
    case ScreenCapCodec::ParseResult::Fragment:
        break;
    }
    if (fragment.type != ScreenCapCodec::kPictureFragmentType)
        return;
    QByteArray picture;
    if (assembly.add(fragment, &picture))
        emit loader->imageLoadSuccess(picture);
}
} // namespace

ImageLoader::ImageLoader(const QString &receiverIp)
    : m_receiverIp(receiverIp)
{
}

ImageLoader::~ImageLoader()
{
    stop(); // run() reads the address: end it before the member goes
}

void ImageLoader::run()
{
    QUdpSocket socket;
    socket.connectToHost(QHostAddress(m_receiverIp), ScreenCapCodec::kPort, QIODevice::ReadWrite);
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);

    PictureAssembly assembly;
    QElapsedTimer sinceRequest;
    while (isRunning()) {
        while (isRunning() && socket.hasPendingDatagrams()) {
            handleDatagram(socket.receiveDatagram().data(), assembly, this);
            QThread::msleep(kPerDatagramPauseMs);
        }
        if (!sinceRequest.isValid() || sinceRequest.elapsed() >= kRequestPeriodMs) {
            sendScreenCapRequest(&socket);
            sinceRequest.start();
            continue;
        }
        // Sleep until a datagram comes or the next request is due, instead of spinning.
        const int waitMs = int(qMin<qint64>(kRequestPeriodMs - sinceRequest.elapsed(), kLongestWaitMs));
        if (waitMs > 0 && !socket.waitForReadyRead(waitMs) && socket.error() != QAbstractSocket::SocketTimeoutError) {
            // A refused request (nobody on the port yet) ends the wait at once; pause anyway.
            QThread::msleep(waitMs);
        }
    }
}

void ImageLoader::sendScreenCapRequest(QUdpSocket *socket)
{
    // The socket is connected to the receiver's port: Qt sends a datagram of a connected
    // socket with write(), the one form that is reliable there.
    socket->write(ScreenCapCodec::request());
    socket->flush();
}
