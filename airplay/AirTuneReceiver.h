#pragma once

#include <memory>

class MirrorFrameSink;
struct AirTuneReceiver;

struct AirTuneReceiverDeleter {
    void operator()(AirTuneReceiver *receiver) const;
};
using AirTuneReceiverPtr = std::unique_ptr<AirTuneReceiver, AirTuneReceiverDeleter>;

// The mirror receiver: the control server on TCP 51040 and the mirror data server on TCP
// 51030, whose payloads go to the sink. onServerStop(context) runs on the control server's
// thread when the box ends its mirroring.
constexpr unsigned short kAirTuneControlPort = 51040;
constexpr unsigned short kAirTuneDataPort = 51030;
// Any fixed value: it only enters the challenge signature.
inline constexpr unsigned char kAirTuneHardwareAddress[6] = { 0x02, 0x43, 0x56, 0x41, 0x4e, 0x45 };

AirTuneReceiverPtr airTuneInit(MirrorFrameSink *sink, void *context, void (*onServerStop)(void *context));
void airTuneStart(AirTuneReceiver *receiver);
// Stops both servers; the process can end cleanly afterwards.
void airTuneStop(AirTuneReceiver *receiver);
