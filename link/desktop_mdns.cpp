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
// Answers are handed on in batches at most this often, however fast they come.
constexpr int kPassGapMs = 100;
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
    m_rest.wake();
}

void desktop_mdns::stopDiscovery()
{
    if (!m_running)
        return;
    m_stopRequest = true;
    m_rest.wake();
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
    auto rest = corvane::platform::WakeableWait::Outcome::TimedOut;
    while (m_running && !m_stopRequest) {
        if (m_paused) {
            m_rest.wait(-1, -1); // until resumed or stopped
            continue;
        }
        const int answers = readAnswers(&socket);
        const qint64 untilQuery = lastQueryMs + m_options.queryIntervalMs + 1 - clock.elapsed();
        if (!queried || untilQuery <= 0) {
            sendQuery(&socket, query);
            queried = true;
            lastQueryMs = clock.elapsed();
        } else if (answers > 0 || rest == corvane::platform::WakeableWait::Outcome::Readable) {
            // After answers (or a socket that woke the loop with none to take) the next pass
            // comes after a pause, so that batches come at most ten times a second.
            rest = m_rest.wait(-1, int(qMin<qint64>(untilQuery, kPassGapMs)));
        } else {
            // At rest until an answer comes, the next query is due, or a stop or pause.
            rest = m_rest.wait(int(socket.socketDescriptor()), int(untilQuery));
        }
    }
    m_stopRequest = false;
    m_running = false;
}

int desktop_mdns::readAnswers(QUdpSocket *socket)
{
    QList<receiver_device> batch;
    int read = 0;
    for (; read < kMaxDatagramsPerPass && socket->hasPendingDatagrams(); ++read) {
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
    return read;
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
