#include "desktop_mdns.h"

#include "DiscoveryCodec.h"
#include "QsLog.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace {
// A flood of datagrams must not keep one pass (and its batch) growing without end.
constexpr int kMaxDatagramsPerPass = 256;
} // namespace

desktop_mdns::desktop_mdns()
    : desktop_mdns(Options())
{
}

desktop_mdns::desktop_mdns(const Options &options)
    : QThread(nullptr)
    , m_options(options)
{
    registerReceiverDeviceTypes();
}

desktop_mdns::~desktop_mdns()
{
    stopDiscovery();
    wait();
}

void desktop_mdns::startDiscovery()
{
    m_stopRequest = false;
    m_running = true;
    start(QThread::InheritPriority);
}

void desktop_mdns::setPaused(bool paused)
{
    m_paused = paused;
}

void desktop_mdns::stopDiscovery()
{
    if (!m_running)
        return;
    m_stopRequest = true;
    while (m_running)
        QThread::msleep(20);
}

void desktop_mdns::run()
{
    const QByteArray query = DiscoveryCodec::query();
    QUdpSocket socket;
    socket.bind(QHostAddress::AnyIPv4, DiscoveryCodec::kPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);

    QElapsedTimer clock;
    clock.start();
    bool queried = false;
    qint64 lastQueryMs = 0;
    while (m_running && !m_stopRequest) {
        if (m_paused) {
            QThread::msleep(20);
            continue;
        }
        readAnswers(&socket);
        if (!queried || clock.elapsed() - lastQueryMs > m_options.queryIntervalMs) {
            sendQuery(&socket, query);
            queried = true;
            lastQueryMs = clock.elapsed();
        } else {
            QThread::msleep(100);
        }
    }
    m_stopRequest = false;
    m_running = false;
}

void desktop_mdns::readAnswers(QUdpSocket *socket)
{
    QList<receiver_device> batch;
    for (int i = 0; i < kMaxDatagramsPerPass && socket->hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        receiver_device record;
        const auto result = DiscoveryCodec::parseAnswer(
            datagram.data(), DiscoveryCodec::plainSenderIp(datagram.senderAddress()), &record);
        if (result == DiscoveryCodec::AnswerResult::Record) {
            batch.append(record);
        } else if (result == DiscoveryCodec::AnswerResult::Malformed) {
            QLOG_DEBUG() << "the mdns format is error !";
        }
    }
    if (!batch.isEmpty())
        emit notifyResults(batch);
}

void desktop_mdns::sendQuery(QUdpSocket *socket, const QByteArray &query)
{
    socket->writeDatagram(query, QHostAddress::Broadcast, DiscoveryCodec::kPort);
    socket->flush();
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const auto entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.broadcast().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            socket->writeDatagram(query, entry.broadcast(), DiscoveryCodec::kPort);
            socket->flush();
        }
    }
}
