/*
 * Feeds a decoderThread with H.264 pictures encoded on the spot and counts the frames that come
 * out. The two picture tests send a codec configuration first and pictures after it through put().
 * RenderFrame is connected directly, so the lambdas run on whichever thread emits it. Five
 * pictures are dropped after a configuration, which is why the expected counts are lower than the
 * number sent. Those tests call stop() before the locals captured by the lambdas go out of scope.
 */
#include "BgraFrameConverter.h"
#include "BoxH264Encoder.h"
#include "LogCapture.h"
#include "MirrorPictures.h"
#include "TestEnv.h"
#include "decoderThread.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// Written by the direct RenderFrame connection while the test polls it, so each access to frames
// holds the mutex.
struct Collector {
    QMutex mutex;
    QList<VideoFrame> frames;
    int count()
    {
        QMutexLocker lock(&mutex);
        return frames.size();
    }
    VideoFrame last()
    {
        QMutexLocker lock(&mutex);
        return frames.isEmpty() ? VideoFrame() : frames.last();
    }
};

void put(decoderThread &thread, const QByteArray &bytes, bool config = false)
{
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    if (config)
        thread.putCodecData(data, bytes.size());
    else
        thread.putVideoData(data, bytes.size());
}
} // namespace

class TestDecoderThread : public QObject {
    Q_OBJECT
private slots:
    void dropsFirstFiveAfterEachConfig();
    void emptyPacketDoesNotEndStream();
    void stopsWhileWaiting();
};

void TestDecoderThread::dropsFirstFiveAfterEachConfig()
{
    LogCapture log;
    BoxH264Encoder encoder(320, 240);
    QVERIFY(encoder.isOpen());
    const QImage picture = mirror_pictures::quadrants(320, 240, Qt::red, Qt::green, Qt::blue, Qt::white);
    decoderThread thread;
    Collector collector;
    connect(&thread, &decoderThread::RenderFrame, this, [&](VideoFrame frame) {
        QMutexLocker lock(&collector.mutex);
        collector.frames << frame;
    }, Qt::DirectConnection);
    thread.start();

    put(thread, encoder.codecConfig(), true);
    // Eight pictures less the five dropped leave three. The logged countdown runs from 4 to 0, one
    // line for each dropped picture.
    for (int i = 0; i < 8; ++i)
        put(thread, encoder.encode(picture));
    QTRY_COMPARE(collector.count(), 3);
    for (int left = 4; left >= 0; --left)
        QCOMPARE(log.count(QStringLiteral("drop frame %1").arg(left)), 1);
    QCOMPARE(log.count(QStringLiteral("AirPlay reset codec parameter")), 1);
    const VideoFrame shown = collector.last();
    QCOMPARE(shown.width(), 320);
    const QImage image = BgraFrameConverter().convert(shown, QSize(320, 240)).toImage();
    QVERIFY(mirror_pictures::showsQuadrants(image, Qt::red, Qt::green, Qt::blue, Qt::white));

    // The same configuration again still reopens the decoder and drops five more: of six
    // pictures (the first a key frame, for the fresh decoder), one is shown.
    QCOMPARE(log.count(QStringLiteral("Video decoder found")), 1);
    put(thread, encoder.codecConfig(), true);
    put(thread, encoder.encode(picture, true));
    for (int i = 0; i < 5; ++i)
        put(thread, encoder.encode(picture));
    QTRY_COMPARE(collector.count(), 4);
    QCOMPARE(log.count(QStringLiteral("AirPlay reset codec parameter")), 2);
    QCOMPARE(log.count(QStringLiteral("Video decoder found")), 2);
    for (int left = 4; left >= 0; --left)
        QCOMPARE(log.count(QStringLiteral("drop frame %1").arg(left)), 2);
    // The count has already reached 4. The pause gives a surplus frame time to turn up before the
    // count is checked again.
    QTest::qWait(100);
    QCOMPARE(collector.count(), 4);
    thread.stop();
}

void TestDecoderThread::emptyPacketDoesNotEndStream()
{
    BoxH264Encoder encoder(160, 120);
    decoderThread thread;
    QAtomicInt shown;
    connect(&thread, &decoderThread::RenderFrame, this, [&](VideoFrame) { ++shown; }, Qt::DirectConnection);
    thread.start();
    put(thread, encoder.codecConfig(), true);
    const QImage picture = mirror_pictures::quadrants(160, 120, Qt::red, Qt::red, Qt::red, Qt::red);
    put(thread, encoder.encode(picture));
    // The empty packet follows the first of eight pictures. If it ended the stream, nothing would
    // be shown, since only one of the five drops would be used up. Reaching 8 - 5 = 3 proves
    // decoding went on.
    put(thread, QByteArray());
    for (int i = 0; i < 7; ++i)
        put(thread, encoder.encode(picture));
    QTRY_COMPARE(int(shown), 3);
    thread.stop();
}

void TestDecoderThread::stopsWhileWaiting()
{
    decoderThread thread;
    thread.start();
    // Lets the thread start and run out of work, so that stop() has to end a thread that has been
    // given no data.
    QTest::qWait(50);
    QElapsedTimer clock;
    clock.start();
    thread.stop();
    // Checked straight after stop() with no wait in between, so stop() itself has to wait for the
    // thread to end.
    QVERIFY(thread.isFinished());
    QVERIFY(clock.elapsed() < 2000);
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDecoderThread test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_decoder_thread.moc"
