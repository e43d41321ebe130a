#pragma once

#include "UniqueFd.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class AirPlayHandler;

// The mirror data server: accepts the box's stream connection and feeds every read to the
// stream handler, on one native thread. A new connection first closes the open one.
class tcpserver {
public:
    static constexpr int kMaxConnections = 8;

    tcpserver(unsigned short port, AirPlayHandler *handler);
    ~tcpserver();
    tcpserver(const tcpserver &) = delete;
    tcpserver &operator=(const tcpserver &) = delete;

    void start();
    void stop();

private:
    struct Slot {
        bool inUse = false;
        corvane::platform::UniqueFd socket;
        std::string peer;
    };

    void run();
    void acceptConnection();
    void readSlot(Slot &slot);
    void closeSlot(Slot &slot);
    void closeAll();

    unsigned short m_port;
    AirPlayHandler *m_handler;
    corvane::platform::UniqueFd m_listener;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    std::mutex m_mutex;
    int m_count = 0;
    Slot m_slots[kMaxConnections];
};
