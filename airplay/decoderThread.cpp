#include "decoderThread.h"

#include "AirplayLog.h"
#include "H264Decoder.h"
#include "TickCount.h"

decoderThread::decoderThread(QObject *parent)
    : QThread(parent)
    , m_decoder(std::make_unique<H264Decoder>())
{
    qRegisterMetaType<VideoFrame>("VideoFrame");
    m_queue.setCapacity(kQueueCapacity);
    m_queue.setThreshold(0);
}

decoderThread::~decoderThread()
{
    stop();
}

void decoderThread::putCodecData(const uint8_t *data, int length)
{
    m_dropCount = kFramesDroppedAfterConfig;
    std::lock_guard<std::mutex> lock(m_configMutex);
    m_reopen = true;
    airplayLog(QsLogging::DebugLevel, QStringLiteral("AirPlay reset codec parameter"));
    m_codecData = QByteArray(reinterpret_cast<const char *>(data), qMax(0, length));
}

void decoderThread::putVideoData(const uint8_t *data, int length)
{
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        if (m_reopen) {
            m_queue.clear();
            m_decoder->open(m_codecData);
            m_reopen = false;
        }
    }
    m_queue.put(QByteArray(reinterpret_cast<const char *>(data), qMax(0, length)));
}

void decoderThread::stop()
{
    m_stop = true;
    m_queue.close();
    wait();
    m_decoder->close();
}

void decoderThread::run()
{
    while (!m_stop) {
        // Read at both ends of a pause: the difference of two tick counts is right on average,
        // where a duration cut to whole milliseconds is always short and makes every pause
        // half a millisecond too long.
        const uint32_t startMs = tickCountMs();
        const QByteArray packet = m_queue.take();
        // A take woken without a frame (or an empty frame) has nothing to decode; handing
        // it on would end the decoder's stream and freeze the mirror.
        if (packet.isEmpty() || !m_decoder->decode(packet))
            continue;
        const VideoFrame picture = m_decoder->frame();
        const qint64 elapsedMs = qint64(uint32_t(tickCountMs() - startMs));
        if (elapsedMs >= 1 && elapsedMs < kPaceMs)
            QThread::msleep(static_cast<unsigned long>(kPaceMs - elapsedMs));
        int dropCount = m_dropCount.load();
        while (dropCount > 0 && !m_dropCount.compare_exchange_weak(dropCount, dropCount - 1)) {
        }
        if (dropCount > 0) {
            airplayLog(QsLogging::DebugLevel, QStringLiteral("drop frame %1").arg(dropCount - 1));
        } else if (picture.width() > 0 && picture.height() > 0) {
            emit RenderFrame(picture);
        }
    }
}
