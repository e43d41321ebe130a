#pragma once

#include "RaopAudioBuffer.h"
#include "RaopCallbacks.h"
#include "UniqueFd.h"

#include <netinet/in.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RaopLogger;

// The box's RTP audio of one control connection: three UDP sockets, the jitter buffer and
// a thread that receives, orders and hands packets and pending events to the callbacks.
class RaopAudioSession {
public:
    static constexpr int kFlushNone = -42;

    RaopAudioSession(RaopLogger *logger, const RaopCallbacks &callbacks);
    ~RaopAudioSession();
    RaopAudioSession(const RaopAudioSession &) = delete;
    RaopAudioSession &operator=(const RaopAudioSession &) = delete;

    // false when the sockets could not be opened (or it already runs).
    bool start(bool useUdp, unsigned short remoteControlPort, unsigned short remoteTimingPort,
               unsigned short *controlPort, unsigned short *timingPort, unsigned short *dataPort);
    void stop();

    void flush(int nextSeqnum);
    void setVolume(float volume);
    void setMetadata(const void *data, int length);
    void setCoverart(const void *data, int length);
    void setProgress(unsigned start, unsigned current, unsigned end);
    void setRemoteControlId(const char *dacpId, const char *activeRemote);

    static float limitVolume(float volume);

private:
    struct Events {
        bool volumeChanged = false;
        float volume = 0;
        int flush = kFlushNone;
        std::vector<uint8_t> metadata;
        std::vector<uint8_t> coverart;
        bool remoteChanged = false;
        std::string dacpId, activeRemote;
        bool progressChanged = false;
        unsigned start = 0, current = 0, end = 0;
    };

    // false when the session is stopping.
    bool deliverEvents(void *handle);
    void runUdp();
    void runTcp();
    void receiveControl();
    void receiveData(void *handle);
    void sendResends();
    void deliverPackets(void *handle, bool waitForMissing);

    RaopLogger *m_logger;
    RaopCallbacks m_callbacks;
    RaopAudioBuffer m_buffer;
    std::mutex m_mutex;
    bool m_running = false;
    bool m_joined = true;
    Events m_events;
    std::thread m_thread;
    unsigned short m_remoteControlPort = 0;
    unsigned short m_remoteTimingPort = 0;
    corvane::platform::UniqueFd m_controlSocket, m_timingSocket, m_dataSocket;
    sockaddr_storage m_peerControlAddress {};
    socklen_t m_peerControlAddressLength = 0;
    uint16_t m_resendCounter = 0;
};
