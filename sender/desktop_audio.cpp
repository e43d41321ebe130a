/*
 * Runs sound capture on a worker thread and sends the encoded result over UDP. startRecorder moves
 * this object to a new thread, whose start triggers doWork; that builds the recorder and encoder
 * and stays in the recorder's run while PCM passes through onPcmData into the encoder's queue. The
 * encoder's thread hands its output back through sendAudioPacket. stopRecorder raises m_stop,
 * stops the recorder and polls m_running until doWork has cleaned up.
 */
#include "desktop_audio.h"

#include "AudioRecorder.h"
#include "QsLog.h"
#include "TickCount.h"
#include "desktop_audio_encoder.h"

#include <QThread>
#include <QUdpSocket>

desktop_audio::desktop_audio(const QString &host, int port)
    : m_address(host)
    , m_port(quint16(port))
{
}

desktop_audio::~desktop_audio()
{
    stopRecorder();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void desktop_audio::startRecorder()
{
    QMutexLocker lock(&m_mutex);
    m_thread = std::make_unique<QThread>();
    // A queued or automatic slot call runs in the thread its object lives in, so this is what puts
    // doWork on the new thread.
    moveToThread(m_thread.get());
    connect(m_thread.get(), SIGNAL(started()), this, SLOT(doWork()));
    m_running.store(1);
    m_stop.store(0);
    m_thread->start(QThread::HighestPriority);
    // Gives up after 1000 ms, so returning from here does not prove that the recorder is up.
    m_started.wait(&m_mutex, 1000);
}

void desktop_audio::stopRecorder()
{
    QMutexLocker lock(&m_mutex);
    // Makes a repeated stop, or one without a start, do nothing; the destructor relies on this.
    if (!m_running.load())
        return;
    m_stop.store(1);
    {
        // doWork clears m_recorder under this mutex before deleting it, so the recorder cannot
        // vanish during the call to stop.
        QMutexLocker recorderLock(&m_recorderMutex);
        if (m_recorder)
            m_recorder->stop();
    }
    // doWork clears running last; waiting for that cannot miss an end it reached by itself.
    while (m_running.load())
        QThread::msleep(20);
}

void desktop_audio::doWork()
{
    auto *recorder = new AudioRecorder(corvane::platform::AudioSystem::connect());
    auto *encoder = new desktop_audio_encoder(this, recorder);
    encoder->start();
    {
        QMutexLocker recorderLock(&m_recorderMutex);
        m_recorder = recorder;
        m_encoder = encoder;
    }
    QThread::msleep(50);
    {
        QMutexLocker lock(&m_mutex); // startRecorder waits with this mutex released
        m_started.wakeAll();
    }
    recorder->setCallback(this, &desktop_audio::onPcmData);
    // A stop that arrived before m_recorder was set had no recorder to stop; the flag catches it
    // here.
    if (!m_stop.load())
        recorder->run();

    // The encoder's thread reads packet size and format from the recorder, so it has to end before
    // the recorder is deleted.
    encoder->stop();
    {
        QMutexLocker recorderLock(&m_recorderMutex);
        m_recorder = nullptr;
        m_encoder = nullptr;
    }
    delete encoder;
    delete recorder;
    QThread *worker = QThread::currentThread();
    m_running.store(0);
    m_stop.store(0);
    worker->quit();
}

int desktop_audio::onPcmData(void *user, const char *data, int bytes, int, int)
{
    auto *self = static_cast<desktop_audio *>(user);
    self->m_encoder->appendPcm(data, bytes);
    return 0;
}

int desktop_audio::sendAudioPacket(QUdpSocket &socket, const QByteArray &payload)
{
    AudioPacketHeader header;
    header.sequence = m_sequence;
    header.tickMs = tickCountMs();
    const QByteArray datagram = header.datagram(payload);
    if (datagram.isEmpty()) {
        QLOG_WARN() << "AAC chunk of" << payload.size() << "bytes does not fit a datagram; dropped";
        return -1;
    }
    // Advances only for datagrams that were built, so a dropped oversized chunk leaves no gap in
    // the numbering. After 65535 it wraps to 0.
    ++m_sequence;
    return int(socket.writeDatagram(datagram, m_address, m_port));
}
