#pragma once

#include "desktop_thread.h"

#include <QByteArray>
#include <QMutex>

class AudioRecorder;
class desktop_audio;

// Takes the captured PCM in chunks of the last capture packet's size, encodes it to AAC and
// sends each chunk through its owner. The UDP socket lives and dies on this thread.
class desktop_audio_encoder : public desktop_thread {
    Q_OBJECT
public:
    // Beyond this much waiting PCM (about 5 s of 48 kHz stereo float) the oldest is dropped.
    static constexpr int kMaxQueuedBytes = 2 * 1024 * 1024;

    desktop_audio_encoder(desktop_audio *owner, const AudioRecorder *recorder);
    ~desktop_audio_encoder() override;

    void appendPcm(const char *data, int bytes);

protected:
    void run() override;

private:
    QByteArray takeChunk(int bytes);

    desktop_audio *m_owner;
    const AudioRecorder *m_recorder;
    QMutex m_queueMutex;
    QByteArray m_queue;
};
