/*
 * Turns queued PCM into AAC on a thread of its own and passes non-empty results to the owner for
 * sending. appendPcm fills the queue and takeChunk drains it, both under m_queueMutex. Chunk size
 * and audio format come from the recorder, which must outlive the running thread.
 */
#include "desktop_audio_encoder.h"

#include "AacEncoderContext.h"
#include "AudioRecorder.h"
#include "QsLog.h"
#include "desktop_audio.h"

#include <QUdpSocket>

desktop_audio_encoder::desktop_audio_encoder(desktop_audio *owner, const AudioRecorder *recorder)
    : m_owner(owner)
    , m_recorder(recorder)
{
}

desktop_audio_encoder::~desktop_audio_encoder()
{
    stop(); // run() uses this object's members: end it before they go
}

void desktop_audio_encoder::appendPcm(const char *data, int bytes)
{
    QMutexLocker lock(&m_queueMutex);
    // Going over the limit discards everything that waits and keeps just the new block: with
    // 2097000 bytes queued, a block of 3840 leaves 3840.
    if (m_queue.size() + bytes > kMaxQueuedBytes) {
        QLOG_WARN() << "Sound encoder falls behind; dropping" << m_queue.size() << "queued bytes";
        m_queue.clear();
    }
    m_queue.append(data, bytes);
}

QByteArray desktop_audio_encoder::takeChunk(int bytes)
{
    QMutexLocker lock(&m_queueMutex);
    // An incomplete chunk stays queued until enough bytes have arrived; a packet size of zero or
    // less also yields nothing.
    if (bytes <= 0 || m_queue.size() < bytes)
        return QByteArray();
    QByteArray chunk = m_queue.left(bytes);
    m_queue.remove(0, bytes);
    return chunk;
}

void desktop_audio_encoder::run()
{
    std::unique_ptr<AacEncoderContext> encoder = createAacEncoder();
    if (!encoder)
        return;
    QUdpSocket socket;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 1024);

    QByteArray output;
    while (isRunning()) {
        // Read once per burst: the inner loop keeps this size until the queue runs short, and a
        // changed packet size takes effect after that.
        const int chunkBytes = m_recorder->lastPacketBytes();
        QByteArray chunk = takeChunk(chunkBytes);
        if (chunk.isEmpty()) {
            QThread::msleep(20);
            continue;
        }
        do {
            // In a do-while, continue goes to the condition, which takes the next chunk. The queue
            // thus keeps draining during a pause, and no old sound is left to play on resume.
            if (m_owner->isPaused())
                continue; // taken and dropped
            output.clear();
            encoder->encode(chunk.constData(), chunk.size(), m_recorder->sampleRate(), m_recorder->channels(), output);
            if (!output.isEmpty())
                m_owner->sendAudioPacket(socket, output);
        } while (!(chunk = takeChunk(chunkBytes)).isEmpty() && isRunning());
    }
}
