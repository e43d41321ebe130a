/*
 * Wires the receiver together and controls its lifetime. airTuneInit() builds the payload handler,
 * the data server that is given it and the control server, but starts neither server;
 * airTuneStart() and airTuneStop() do their work under one mutex, so they cannot overlap. If the
 * control server could not be created its pointer stays null, and the data server is started and
 * stopped alone.
 */
#include "AirTuneReceiver.h"

#include "AirPlayHandler.h"
#include "AirplayLog.h"
#include "RaopServer.h"
#include "ReceiverKey.h"
#include "airplay_function_cb.h"
#include "tcpserver.h"

#include <mutex>

namespace {
constexpr int kMaxControlConnections = 48;
constexpr int kForwardEverything = 8;

// Its address is the context given to the control server, so it lives inside the heap-allocated
// receiver, where it does not move.
struct StopTarget {
    void *context;
    void (*onServerStop)(void *);
};

void forwardToProgramLog(void *, int, const char *message)
{
    airplayLog(QsLogging::InfoLevel, QStringLiteral("\r\n") + QString::fromUtf8(message));
}

void notifyStop(void *receiverContext, const char *)
{
    const auto *target = static_cast<const StopTarget *>(receiverContext);
    if (target->onServerStop)
        target->onServerStop(target->context);
}
} // namespace

struct AirTuneReceiver {
    StopTarget stopTarget;
    // Declared before the data server, which is given a raw pointer to it: members are destroyed
    // in reverse order, so the server goes first.
    std::unique_ptr<AirPlayHandler> handler;
    std::unique_ptr<tcpserver> dataServer;
    std::unique_ptr<RaopServer> controlServer;
    std::mutex mutex;
};

void AirTuneReceiverDeleter::operator()(AirTuneReceiver *receiver) const
{
    // Also runs for a receiver that was never started, so stop() on both servers has to tolerate
    // that.
    airTuneStop(receiver);
    delete receiver;
}

AirTuneReceiverPtr airTuneInit(MirrorFrameSink *sink, void *context, void (*onServerStop)(void *context))
{
    AirTuneReceiverPtr receiver(new AirTuneReceiver);
    receiver->stopTarget = { context, onServerStop };
    const RaopCallbacks callbacks = airplay_callbacks_create(notifyStop);
    receiver->handler = std::make_unique<AirPlayHandler>(sink);
    receiver->dataServer = std::make_unique<tcpserver>(kAirTuneDataPort, receiver->handler.get());
    const QByteArray pem = readReceiverKeyPem().toLatin1();
    receiver->controlServer = RaopServer::create(kMaxControlConnections, callbacks, pem.constData(),
                                                 &receiver->stopTarget);
    if (receiver->controlServer) {
        receiver->controlServer->logger().setLevel(kForwardEverything);
        receiver->controlServer->logger().setCallback(forwardToProgramLog, nullptr);
        airplayLog(QsLogging::DebugLevel, QStringLiteral("AirTune init success."));
    } else {
        airplayLog(QsLogging::DebugLevel, QStringLiteral("AirTune init faliled."));
    }
    return receiver;
}

void airTuneStart(AirTuneReceiver *receiver)
{
    std::lock_guard<std::mutex> lock(receiver->mutex);
    receiver->dataServer->start();
    if (!receiver->controlServer)
        return;
    // A local copy, because start() takes the port through a pointer to non-const.
    unsigned short port = kAirTuneControlPort;
    const int result = receiver->controlServer->start(&port, kAirTuneHardwareAddress, sizeof kAirTuneHardwareAddress, nullptr);
    airplayLog(QsLogging::DebugLevel,
               result < 0 ? QStringLiteral("AirTune start failed.") : QStringLiteral("AirTune start success."));
}

void airTuneStop(AirTuneReceiver *receiver)
{
    std::lock_guard<std::mutex> lock(receiver->mutex);
    if (receiver->controlServer)
        receiver->controlServer->stop();
    // Not tied to the control server, because airTuneStart() starts this one before it checks for
    // the other.
    receiver->dataServer->stop();
}
