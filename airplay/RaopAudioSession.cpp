/*
 * Runs one audio session on a worker thread of its own, over UDP or TCP. Other threads only leave
 * events such as volume, flush or metadata in m_events under the mutex; the worker collects them
 * at the top of each loop pass and calls the callbacks itself. Received packets go through the
 * jitter buffer to audio_process, and over UDP gaps can be requested again from the sender. While
 * the worker runs, it alone touches the buffer, which therefore needs no lock. Each successful
 * start() has to be paired with a stop() before the next one.
 */
#include "RaopAudioSession.h"

#include "RaopLogger.h"
#include "netutils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/select.h>
#include <sys/socket.h>

namespace {
constexpr int kReceiveBytes = 32768;
// Bounds how long an idle worker sleeps before it looks at pending events and at m_running again,
// about 5 ms.
constexpr long kSelectMicroseconds = 5000;
} // namespace

RaopAudioSession::RaopAudioSession(RaopLogger *logger, const RaopCallbacks &callbacks)
    : m_logger(logger)
    , m_callbacks(callbacks)
{
}

RaopAudioSession::~RaopAudioSession()
{
    // A std::thread destroyed while still joinable ends the program, so the worker is joined here.
    stop();
}

bool RaopAudioSession::start(bool useUdp, unsigned short remoteControlPort, unsigned short remoteTimingPort,
                             unsigned short *controlPort, unsigned short *timingPort, unsigned short *dataPort)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A worker that ends by itself leaves m_running true and m_joined false, so a new start is
    // refused until stop() has cleaned up.
    if (m_running || !m_joined)
        return false;
    m_remoteControlPort = remoteControlPort;
    m_remoteTimingPort = remoteTimingPort;
    // Over TCP the first two stay 0, and the caller gets 0 for the control and timing ports. On
    // failure the caller's variables are not written.
    unsigned short ports[3] = { 0, 0, 0 };
    if (useUdp) {
        m_controlSocket = netutilsOpenBoundSocket(&ports[0], false, true);
        m_timingSocket = netutilsOpenBoundSocket(&ports[1], false, true);
    }
    m_dataSocket = netutilsOpenBoundSocket(&ports[2], false, useUdp);
    const bool opened = (!useUdp || (m_controlSocket.isValid() && m_timingSocket.isValid()))
        && m_dataSocket.isValid() && (useUdp || ::listen(m_dataSocket.get(), 1) == 0);
    if (!opened) {
        m_controlSocket.reset();
        m_timingSocket.reset();
        m_dataSocket.reset();
        m_logger->log(RaopLogger::Info, "Initializing sockets failed");
        return false;
    }
    *controlPort = ports[0];
    *timingPort = ports[1];
    *dataPort = ports[2];
    m_running = true;
    m_joined = false;
    // The worker's first deliverEvents() waits for the mutex held here, so it cannot run ahead of
    // this assignment.
    m_thread = useUdp ? std::thread(&RaopAudioSession::runUdp, this) : std::thread(&RaopAudioSession::runTcp, this);
    return true;
}

void RaopAudioSession::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Makes a stop before any start, or a repeated one, return without joining.
        if (!m_running || m_joined)
            return;
        m_running = false;
    }
    // The mutex must be free here, because the worker takes it in deliverEvents() to see that
    // m_running is false. Callbacks run on the worker, so they must not call stop(): a thread
    // cannot join itself.
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The sockets are closed only after the join, since until then the worker may still be
    // selecting on their descriptors.
    m_controlSocket.reset();
    m_timingSocket.reset();
    m_dataSocket.reset();
    m_buffer.flush(-1);
    m_joined = true;
}

float RaopAudioSession::limitVolume(float volume)
{
    // Clamps to -144 to 0: 5 becomes 0 and -200 becomes -144.
    return std::min(0.0f, std::max(-144.0f, volume));
}

void RaopAudioSession::flush(int nextSeqnum)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only noted, because the buffer belongs to the worker. A second flush before the next pass
    // replaces the first, as with the other events.
    m_events.flush = nextSeqnum;
}

void RaopAudioSession::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.volume = limitVolume(volume);
    m_events.volumeChanged = true;
}

void RaopAudioSession::setMetadata(const void *data, int length)
{
    if (length < 1)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto *bytes = static_cast<const uint8_t *>(data);
    // Copies the bytes, so the caller's memory need not outlive the call.
    m_events.metadata.assign(bytes, bytes + length);
}

void RaopAudioSession::setCoverart(const void *data, int length)
{
    if (length < 1)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto *bytes = static_cast<const uint8_t *>(data);
    m_events.coverart.assign(bytes, bytes + length);
}

void RaopAudioSession::setProgress(unsigned start, unsigned current, unsigned end)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.start = start;
    m_events.current = current;
    m_events.end = end;
    m_events.progressChanged = true;
}

void RaopAudioSession::setRemoteControlId(const char *dacpId, const char *activeRemote)
{
    if (!dacpId || !activeRemote)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.dacpId = dacpId;
    m_events.activeRemote = activeRemote;
    m_events.remoteChanged = true;
}

bool RaopAudioSession::deliverEvents(void *handle)
{
    Events events;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked before the events are taken, so those still pending at a stop stay in m_events
        // for the next session's first pass, as do events set before start().
        if (!m_running)
            return false;
        // The events are moved out so that the callbacks run without the mutex; a slow callback
        // does not block the setters, and one that calls a setter does not deadlock.
        events = std::move(m_events);
        m_events = Events();
    }
    void *cls = m_callbacks.cls;
    if (events.volumeChanged && m_callbacks.audio_set_volume)
        m_callbacks.audio_set_volume(cls, handle, events.volume);
    if (events.flush != kFlushNone) {
        // The buffer is emptied before audio_flush is called, so no packet from before the flush
        // is delivered after it.
        m_buffer.flush(events.flush);
        if (m_callbacks.audio_flush)
            m_callbacks.audio_flush(cls, handle);
    }
    if (!events.metadata.empty() && m_callbacks.audio_set_metadata)
        m_callbacks.audio_set_metadata(cls, handle, events.metadata.data(), int(events.metadata.size()));
    if (!events.coverart.empty() && m_callbacks.audio_set_coverart)
        m_callbacks.audio_set_coverart(cls, handle, events.coverart.data(), int(events.coverart.size()));
    if (events.remoteChanged && m_callbacks.audio_remote_control_id)
        m_callbacks.audio_remote_control_id(cls, events.dacpId.c_str(), events.activeRemote.c_str());
    if (events.progressChanged && m_callbacks.audio_set_progress)
        m_callbacks.audio_set_progress(cls, handle, events.start, events.current, events.end);
    return true;
}

void RaopAudioSession::runUdp()
{
    // The handle identifies this session in later callbacks and goes to audio_destroy on every way
    // out of the loop.
    void *handle = m_callbacks.audio_init(m_callbacks.cls, 16, 2, 44100);
    std::vector<uint8_t> packet(kReceiveBytes);
    while (deliverEvents(handle)) {
        fd_set readSet;
        // select() overwrites the set with the sockets that are ready, so it is rebuilt on each
        // pass.
        FD_ZERO(&readSet);
        FD_SET(m_controlSocket.get(), &readSet);
        FD_SET(m_timingSocket.get(), &readSet);
        FD_SET(m_dataSocket.get(), &readSet);
        const int highest = std::max({ m_controlSocket.get(), m_timingSocket.get(), m_dataSocket.get() });
        timeval timeout { 0, kSelectMicroseconds };
        const int ready = ::select(highest + 1, &readSet, nullptr, nullptr, &timeout);
        // A timeout or a signal is no error; going round again lets deliverEvents() notice a stop.
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (ready < 0)
            break;
        // One socket is served per pass, control first. The others stay readable, so the next
        // select() returns at once for them.
        if (FD_ISSET(m_controlSocket.get(), &readSet)) {
            receiveControl();
        } else if (FD_ISSET(m_timingSocket.get(), &readSet)) {
            m_logger->log(RaopLogger::Info, "Would have timing packet in queue");
            // Nothing answers timing packets; read it so it does not keep the socket readable
            // and starve the audio data.
            ::recv(m_timingSocket.get(), packet.data(), packet.size(), 0);
        } else if (FD_ISSET(m_dataSocket.get(), &readSet)) {
            receiveData(handle);
        }
    }
    m_logger->log(RaopLogger::Info, "Exiting UDP RAOP thread");
    m_callbacks.audio_destroy(m_callbacks.cls, handle);
}

void RaopAudioSession::receiveControl()
{
    uint8_t packet[kReceiveBytes];
    // recvfrom() reads this as the room available and writes back the address size. The stored
    // address is where sendResends() sends its requests.
    m_peerControlAddressLength = sizeof m_peerControlAddress;
    const ssize_t length = ::recvfrom(m_controlSocket.get(), packet, sizeof packet, 0,
                                      reinterpret_cast<sockaddr *>(&m_peerControlAddress), &m_peerControlAddressLength);
    // The length is signed, so this also catches the -1 of a failed receive.
    if (length < 12)
        return;
    // Drops the top bit of the byte, so 0xD6 and 0x56 are both type 0x56.
    const int type = packet[1] & 0x7f;
    m_logger->log(RaopLogger::Debug, "Got control packet of type 0x%02x", type);
    // This type wraps a whole audio packet behind 4 extra bytes. A 14-byte datagram leaves 10,
    // which queue() refuses as too short.
    if (type == 0x56)
        m_buffer.queue(packet + 4, int(length) - 4, true);
}

void RaopAudioSession::receiveData(void *handle)
{
    uint8_t packet[kReceiveBytes];
    const ssize_t length = ::recv(m_dataSocket.get(), packet, sizeof packet, 0);
    if (length < 12)
        return;
    m_buffer.queue(packet, int(length), true);
    // Without a remote control port nothing can be requested again, so gaps are not waited for and
    // come out as silence at once.
    deliverPackets(handle, m_remoteControlPort != 0);
    // Delivery goes first: it stops at the first gap, and missingPackets() looks only for a gap at
    // the front of the window.
    if (m_remoteControlPort != 0)
        sendResends();
}

void RaopAudioSession::deliverPackets(void *handle, bool waitForMissing)
{
    // The data points into the buffer's own storage, where the slot is used again 32 numbers
    // later, so a callback that needs it longer must copy it.
    while (auto packet = m_buffer.dequeue(waitForMissing)) {
        if (m_callbacks.audio_process)
            m_callbacks.audio_process(m_callbacks.cls, handle, packet->data, packet->length);
    }
}

void RaopAudioSession::sendResends()
{
    const auto missing = m_buffer.missingPackets();
    // The length is set by receiveControl(), so before the first control packet there is no
    // address to ask.
    if (!missing || m_peerControlAddressLength == 0)
        return;
    // Numbers go out high byte first: first 300 and count 2 become 01 2C 00 02. The same gap is
    // asked for again with each data packet until it is filled or given up.
    const uint8_t request[8] = { 0x80,
                                 0xD5,
                                 uint8_t(m_resendCounter >> 8),
                                 uint8_t(m_resendCounter),
                                 uint8_t(missing->first >> 8),
                                 uint8_t(missing->first),
                                 uint8_t(missing->count >> 8),
                                 uint8_t(missing->count) };
    m_logger->log(RaopLogger::Debug, "Got resend request %d %d", missing->first, missing->count);
    if (::sendto(m_controlSocket.get(), request, sizeof request, 0,
                 reinterpret_cast<const sockaddr *>(&m_peerControlAddress), m_peerControlAddressLength)
        < 0)
        m_logger->log(RaopLogger::Warning, "Resend failed: %d", errno);
    ++m_resendCounter;
}

void RaopAudioSession::runTcp()
{
    void *handle = m_callbacks.audio_init(m_callbacks.cls, 16, 2, 44100);
    corvane::platform::UniqueFd client;
    // Holds the largest accepted frame with its 4-byte prefix. An incomplete frame thus leaves
    // room, and recv() is never asked for 0 bytes, whose result would look like a closed
    // connection.
    std::vector<uint8_t> frame(kReceiveBytes + 4);
    size_t held = 0;
    while (deliverEvents(handle)) {
        // Waits on the listening socket until a client is accepted and on that client from then
        // on, so a session serves one connection.
        const int waitOn = client.isValid() ? client.get() : m_dataSocket.get();
        fd_set readSet;
        FD_ZERO(&readSet);
        FD_SET(waitOn, &readSet);
        timeval timeout { 0, kSelectMicroseconds };
        const int ready = ::select(waitOn + 1, &readSet, nullptr, nullptr, &timeout);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (ready < 0)
            break;
        if (!client.isValid()) {
            m_logger->log(RaopLogger::Info, "Accepting client");
            client = corvane::platform::UniqueFd(::accept(m_dataSocket.get(), nullptr, nullptr));
            if (!client.isValid()) {
                m_logger->log(RaopLogger::Error, "Error in accept %d %s", errno, std::strerror(errno));
                break;
            }
            // The set was filled for the listening socket, so the client has to go through
            // select() before it is read.
            continue;
        }
        const ssize_t received = ::recv(client.get(), frame.data() + held, frame.size() - held, 0);
        if (received <= 0) {
            m_logger->log(RaopLogger::Info, received == 0 ? "TCP socket closed" : "Error in recv");
            break;
        }
        held += size_t(received);
        // TCP may split even the 4-byte prefix, so nothing is interpreted until it is complete.
        if (held < 4)
            continue;
        // Without this marker the frame boundaries are lost and cannot be found again, so the
        // session ends.
        if (frame[0] != '$' || frame[1] != 0)
            break;
        // Length bytes 01 2C mean 300, so the whole frame takes 304 bytes.
        const size_t packetLength = (size_t(frame[2]) << 8) | frame[3];
        if (packetLength > size_t(kReceiveBytes)) {
            m_logger->log(RaopLogger::Error, "Error, packet too long %d", int(packetLength));
            break;
        }
        if (held < 4 + packetLength)
            continue;
        // TCP keeps the order, so the packet's own number is ignored and it takes the window's
        // first one, which dequeue() hands straight back. One under 12 bytes is refused, and its
        // frame is simply skipped.
        m_buffer.queue(frame.data() + 4, int(packetLength), false);
        if (auto packet = m_buffer.dequeue(false)) {
            if (m_callbacks.audio_process)
                m_callbacks.audio_process(m_callbacks.cls, handle, packet->data, packet->length);
        }
        held -= 4 + packetLength;
        // Moves the start of the next frame to the front, where the prefix checks expect it;
        // source and target may overlap, hence memmove.
        std::memmove(frame.data(), frame.data() + 4 + packetLength, held);
    }
    m_logger->log(RaopLogger::Info, "Exiting TCP RAOP thread");
    m_callbacks.audio_destroy(m_callbacks.cls, handle);
}
