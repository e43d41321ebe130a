/*
 * Runs whole mirroring sessions of desktop_rtsp against a scripted receiver on a loopback address
 * and checks what reaches it. A typical test puts a known picture on the X11 test screen, scripts
 * the box, starts the session, waits for packet counts or status codes and then stops the session.
 * Recorded packets are run through an H.264 decoder, so the checks compare pictures with what was
 * on the screen, while the control requests are compared as text. The tests share one screen, so
 * each shows its own picture before its session starts.
 */
#include "AacToneProbe.h"
#include "AcceptingBox.h"
#include "BoxControlSession.h"
#include "BoxMirrorData.h"
#include "EncoderSizing.h"
#include "LogCapture.h"
#include "MirrorPacketHeader.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TestH264Decoder.h"
#include "TestPictures.h"
#include "TestPlist.h"
#include "X11TestScreen.h"
#include "desktop_rtsp.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QByteArray kBoxAddress = "127.0.0.2";

// The pictures are kept in packet order, but packets that gave none are left out, so an index here
// isn't a packet index.
struct DecodedStream {
    QList<QImage> pictures;
    int errors = 0;
};

// Decodes the recorded packets in order, as the box's decoder sees them.
DecodedStream decodeRecorded(const QList<BoxMirrorData::Packet> &packets)
{
    // One decoder serves the whole run: H.264 frames refer to earlier ones, so packets can't be
    // decoded singly or out of order.
    TestH264Decoder decoder;
    DecodedStream stream;
    for (const BoxMirrorData::Packet &packet : packets) {
        // Configuration packets are fed in as well. A null image only means that this packet gave
        // no picture; failures are counted by the decoder itself.
        const QImage picture = decoder.decode(packet.payload);
        if (!picture.isNull())
            stream.pictures.append(picture);
    }
    stream.errors = decoder.decodeErrors();
    return stream;
}

// The shown colour nearest to the mean of a block of the picture; -1 when none is near.
int nearestColour(const QImage &picture, const QRect &block, const QList<QColor> &colours)
{
    // Sums of a 40 x 40 block stay at or below 1600 * 255 = 408000 per channel, far inside a long.
    long sum[3] = { 0, 0, 0 };
    // QRect::bottom() is the last row inside the block, so <= is right: a block at 420 with height
    // 40 covers rows 420 to 459.
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
        }
    }
    const long count = long(block.width()) * block.height();
    for (int i = 0; i < colours.size(); ++i) {
        const QColor &c = colours.at(i);
        const long distance = qAbs(sum[0] / count - c.red()) + qAbs(sum[1] / count - c.green())
            + qAbs(sum[2] / count - c.blue());
        // The first colour within the limit is returned, so the list must be spaced wider than 30.
        // Hues 15 degrees apart at value 220 differ by about 55 in one channel, so a clean
        // neighbour can't pass for the colour looked for.
        if (distance < 30)
            return i;
    }
    return -1;
}

// The code is the signal's first argument. The index must be below spy.count(), so callers wait
// for the signal first.
int statusOf(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).toInt();
}

} // namespace

// QtTest runs the private slots in order of declaration, after initTestCase(); a slot ending in
// _data supplies the rows for the slot named before the suffix.
class TestMirrorSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes QtTest skip the tests, so without a screen none of
        // them runs into its long timeouts.
        QVERIFY(m_screen.isOpen());
        // Signal spies and queued connections carry arguments through the meta type system, which
        // has to know a pointer type by name.
        qRegisterMetaType<QString *>("QString*");
    }

    // The whole road: negotiated session, framed stream that decodes to what the screen
    // shows, keep-alive, pause and resume, and the TEARDOWN at the end.
    void mirrorsTheScreen()
    {
        LogCapture log;
        // Saved before the session exists; checkTranscript() expects this text as machine_name in
        // the first SETUP.
        saveClientName(QStringLiteral("Meeting PC"));
        const QImage shown = knownPicture(640, 480);
        m_screen.showOnRoot(shown);
        // The last pixel of the 640 x 480 picture, so that hardly any of the pointer's image
        // covers what is compared later.
        m_screen.movePointer(QPoint(639, 479));
        ReceiverBox box(QHostAddress(QString::fromLatin1(kBoxAddress)));
        scriptAcceptingBox(box);
        BoxMirrorData *data = box.mirrorData();

        // Window 0 stands for the whole desktop; resizeRebuildsTheStream() passes a real window id
        // here instead.
        desktop_rtsp session(kBoxAddress.constData(), 0, true);
        // The spy is attached before startRTSP(), or an early status could be missed.
        QSignalSpy status(&session, &desktop_rtsp::notifyStatus);
        session.setFlag(false);
        session.startRTSP();
        QTRY_VERIFY_WITH_TIMEOUT(status.count() >= 1, 15000);
        QCOMPARE(statusOf(status, 0), 0);
        // The screen stands still here, so eight frames also show that frames keep coming without
        // any change. checkStream() counts on them.
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, 8, 15000));
        QVERIFY(box.controlSession()->waitForRequest("OPTIONS", 5000));

        session.pauseMirror();
        QVERIFY(session.isMirrorPaused());
        QTest::qWait(200); // a frame already encoded may still be on its way
        const int framesWhilePaused = data->countOfType(MirrorPacketHeader::kFrame);
        // Long enough to notice a stream that goes on: even 10 frames a second would add 6 in this
        // time.
        QTest::qWait(600);
        QCOMPARE(data->countOfType(MirrorPacketHeader::kFrame), framesWhilePaused);
        session.resumeMirror();
        // Counted from the figure taken during the pause, so frames from before it can't satisfy
        // the wait.
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, framesWhilePaused + 2, 10000));

        session.stopRTSP();
        QVERIFY(box.controlSession()->waitForRequest("TEARDOWN", 5000));
        // Still only the 0 from the start: neither pausing, resuming nor an ordered stop reports a
        // status.
        QCOMPARE(status.count(), 1);

        // The desktop goes through screen duplication; without a hardware encoder the
        // software one is used.
        QVERIFY(log.count(QStringLiteral("Use caputue dx")) > 0);
        QVERIFY(log.count(QStringLiteral("Use FFEncoder")) > 0);
        checkStream(data->packets(), shown);
        checkTranscript(box.controlSession()->requests());
    }

    // A screen that changes all the time: every frame shows one whole picture that was on the
    // screen, never parts of two, and the pictures come in the order they were shown.
    void changingScreenInOrder()
    {
        QList<QColor> colours;
        // 24 steps of 15 degrees give hues 0 to 345, so no colour comes twice and a colour's index
        // tells when it was shown.
        for (int i = 0; i < 24; ++i)
            colours << QColor::fromHsv(i * 15, 255, 220);
        m_screen.movePointer(QPoint(639, 479));
        // Black is at least 220 away from each of the colours, so nearestColour() gives -1 for
        // frames taken before the first one.
        QImage black(640, 480, QImage::Format_RGB32);
        black.fill(Qt::black);
        m_screen.showOnRoot(black);
        ReceiverBox box(QHostAddress(QString::fromLatin1(kBoxAddress)));
        scriptAcceptingBox(box);
        BoxMirrorData *data = box.mirrorData();
        desktop_rtsp session(kBoxAddress.constData(), 0, true);
        session.startRTSP();
        // The colours start only once the stream runs; otherwise the first ones could pass during
        // the negotiation.
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, 1, 15000));
        for (const QColor &colour : colours) {
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(colour);
            m_screen.showOnRoot(picture);
            // The 24 colours take about a second in all. Some may fall between two captures, so
            // the checks below ask for order and not for every colour.
            QTest::qWait(40);
        }
        // The next frame to arrive may have been captured before the last colour appeared, so two
        // more are awaited before stopping.
        const int framesShown = data->countOfType(MirrorPacketHeader::kFrame);
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, framesShown + 2, 10000));
        session.stopRTSP();

        const DecodedStream stream = decodeRecorded(data->packets());
        QCOMPARE(stream.errors, 0);
        QList<int> order;
        for (const QImage &picture : stream.pictures) {
            // One block near the top and one near the bottom: a frame put together from two
            // pictures shows different colours in them.
            const int top = nearestColour(picture, QRect(300, 20, 40, 40), colours);
            const int bottom = nearestColour(picture, QRect(300, 420, 40, 40), colours);
            // Both blocks must be black to be skipped. With top 0 and bottom -1 the frame is half
            // old, half new, and fails the next check.
            if (top < 0 && bottom < 0)
                continue; // the screen before the first colour
            QVERIFY2(top == bottom, qPrintable(QStringLiteral("parts of pictures %1 and %2").arg(top).arg(bottom)));
            // Equal neighbours are fine, as one colour can fill several frames; only a step back
            // is an error.
            QVERIFY2(order.isEmpty() || order.last() <= top, "an older picture after a newer one");
            order << top;
        }
        QVERIFY(!order.isEmpty());
        QCOMPARE(order.last(), colours.size() - 1);
        // std::unique drops equal neighbours, which is enough in an ascending list: 0 0 1 3 3
        // becomes 0 1 3 and counts 3. It overwrites the list, so it has to come after the other
        // checks.
        QVERIFY2(std::unique(order.begin(), order.end()) - order.begin() >= 6, "the stream followed the screen");
    }

    // Each way a run can fail ends it with its own code; after a lost connection no
    // TEARDOWN is sent.
    void failureCodes_data()
    {
        // The text steers failureCodes(), which compares it whole and by its first word: a new
        // case that cuts a running connection must begin with "drop".
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("code");
        QTest::newRow("box absent") << "absent" << 256;
        QTest::newRow("data port refused") << "refuse data" << 260;
        QTest::newRow("control connection dropped") << "drop control" << 259;
        QTest::newRow("data connection dropped mid-stream") << "drop data" << 259;
    }
    void failureCodes()
    {
        QFETCH(QString, failure);
        QFETCH(int, code);
        m_screen.showOnRoot(knownPicture(640, 480));
        ReceiverBox box(QHostAddress(QString::fromLatin1(kBoxAddress)));
        // In the "absent" row the box stays unscripted, and the later uses of its control session
        // are skipped too.
        if (failure != QLatin1String("absent")) {
            scriptAcceptingBox(box);
            // The argument is false in the "refuse data" row alone.
            box.mirrorData(failure != QLatin1String("refuse data"));
        }
        desktop_rtsp session(kBoxAddress.constData(), 0, true);
        QSignalSpy status(&session, &desktop_rtsp::notifyStatus);
        session.startRTSP();
        // A drop needs something to lose: the session must first report 0 and deliver frames
        // before a connection is cut.
        if (failure.startsWith(QLatin1String("drop"))) {
            QTRY_VERIFY_WITH_TIMEOUT(status.count() >= 1, 15000);
            QCOMPARE(statusOf(status, 0), 0);
            QVERIFY(box.mirrorData()->waitForPackets(MirrorPacketHeader::kFrame, 2, 10000));
            if (failure == QLatin1String("drop control"))
                box.controlSession()->dropClient();
            else
                box.mirrorData()->dropClient();
        }
        // The last status is examined because the drop rows already hold a 0 in front of it. The
        // isEmpty() test keeps the index from becoming -1.
        QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && statusOf(status, status.count() - 1) == code, 15000);
        session.stopRTSP();
        if (failure != QLatin1String("absent")) {
            // A request sent by stopRTSP() gets time to arrive, or its absence would prove
            // nothing. The "refuse data" row is held to this as well.
            QTest::qWait(100);
            QVERIFY(!box.controlSession()->received().contains("TEARDOWN"));
        }
    }

    // A captured window that changes size mid-run: encoder and grabber are rebuilt, a new
    // configuration packet comes first, and the stream goes on decodable at the new size.
    void resizeRebuildsTheStream()
    {
        LogCapture log;
        const QImage before = knownPicture(320, 240);
        // Mirrored as well as smaller, so the old picture merely scaled to the new size would fail
        // the comparison at the end.
        const QImage after = knownPicture(240, 176).mirrored(true, false);
        const unsigned long window = m_screen.showWindow(before);
        ReceiverBox box(QHostAddress(QString::fromLatin1(kBoxAddress)));
        scriptAcceptingBox(box);
        BoxMirrorData *data = box.mirrorData();

        desktop_rtsp session(kBoxAddress.constData(), window, true);
        session.startRTSP();
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, 4, 15000));
        m_screen.replaceWindowPicture(window, after);
        // The first configuration belongs to the start, so the second one marks the rebuild.
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kCodecConfig, 2, 10000));
        const int framesAtRebuild = data->countOfType(MirrorPacketHeader::kFrame);
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, framesAtRebuild + 4, 10000));
        session.stopRTSP();
        // Closed only after the stop, so the session doesn't lose its window while it runs.
        m_screen.closeWindow(window);
        // The log texts are matched letter by letter, so their spelling here has to follow the
        // messages.
        QVERIFY(log.count(QStringLiteral("Use caputue dc")) > 0);

        const QList<BoxMirrorData::Packet> packets = data->packets();
        for (int i = 0; i < packets.size(); ++i) {
            if (packets.at(i).type() == MirrorPacketHeader::kCodecConfig) {
                // The size test comes first: a configuration at the very end has no following
                // packet to look at.
                QVERIFY2(i + 1 < packets.size() && packets.at(i + 1).type() == MirrorPacketHeader::kFrame,
                         "a frame follows every configuration");
                // The four-byte Annex B start code of H.264, so the frame is a byte stream and not
                // length-prefixed.
                QVERIFY(packets.at(i + 1).payload.startsWith(QByteArray::fromHex("00000001")));
            }
        }
        // A single decoder takes both parts, so the change from 320 x 240 to 240 x 176 has to work
        // in mid-stream, without errors.
        const DecodedStream stream = decodeRecorded(packets);
        QCOMPARE(stream.errors, 0);
        QVERIFY(!stream.pictures.isEmpty());
        QCOMPARE(stream.pictures.first().size(), before.size());
        QCOMPARE(stream.pictures.last().size(), after.size());
        const double psnr = picturePsnr(stream.pictures.last(), after);
        QVERIFY2(psnr > 30.0, qPrintable(QString::number(psnr)));
    }

    // While mirroring: a changed "AspectRatio" goes to the box once as SET_PARAMETER, and
    // a size asked in an OPTIONS reply (feature bit 0) rebuilds the stream at that size.
    void liveAspectRatioAndAskedSize()
    {
        // The temporary QSettings writes its change out when it is destroyed at the end of the
        // statement, so the file is up to date before the session starts.
        QSettings(settingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("AspectRatio"), 0);
        const QImage shown = knownPicture(640, 480);
        m_screen.showOnRoot(shown);
        ReceiverBox box(QHostAddress(QString::fromLatin1(kBoxAddress)));
        scriptAcceptingBox(box);
        BoxMirrorData *data = box.mirrorData();
        BoxControlSession *control = box.controlSession();

        desktop_rtsp session(kBoxAddress.constData(), 0, true);
        session.startRTSP();
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, 2, 15000));
        QSettings(settingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("AspectRatio"), 2);
        QVERIFY(control->waitForRequest("SET_PARAMETER", 5000));
        // Removing the key during the run is a change too: the value falls back to 0, which brings
        // the second SET_PARAMETER counted below.
        QSettings(settingsFilePath(), QSettings::IniFormat).remove(QStringLiteral("AspectRatio")); // the next runs start at 0

        control->setOptionsReply(
            "{\"casting_win_width\":320,\"casting_win_height\":200,\"Framerate\":\"10\",\"feature\":1}");
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kCodecConfig, 2, 10000));
        const int framesAtRebuild = data->countOfType(MirrorPacketHeader::kFrame);
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, framesAtRebuild + 3, 10000));
        session.stopRTSP();

        QList<BoxControlSession::Request> setParameters;
        // OPTIONS requests run in between, so the ones of interest are picked out by method.
        for (const BoxControlSession::Request &request : control->requests()) {
            if (request.method == "SET_PARAMETER")
                setParameters << request;
        }
        QCOMPARE(setParameters.size(), 2); // to 2, and back to 0 when the setting went
        QCOMPARE(setParameters.last().headerLines.last(), QByteArray("AspectRatio: 0"));
        // The order of the lines counts: the ratio follows the length here, while in the video
        // SETUP it precedes it. CSeq is taken from the request itself, as the number of OPTIONS
        // before it varies.
        QCOMPARE(setParameters.first().headerLines,
                 (QList<QByteArray> { "SET_PARAMETER rtsp://" + kBoxAddress + " RTSP/1.0",
                                      "CSeq: " + QByteArray::number(setParameters.first().cseq),
                                      "User-Agent: Plovex (Plovex 1.0)", "Content-Length: 0", "AspectRatio: 2" }));

        // The expected size comes from the fitting helpers. Both sides are made even because 4:2:0
        // video shares one colour sample among 2 x 2 pixels.
        const EncodedSize fitted = fitEncodedSize(640, 480, 320, 200);
        const QSize asked(makeEven(fitted.width), makeEven(fitted.height));
        const DecodedStream stream = decodeRecorded(data->packets());
        QCOMPARE(stream.errors, 0);
        QCOMPARE(stream.pictures.first().size(), shown.size());
        QCOMPARE(stream.pictures.last().size(), asked);
        // The reference is scaled by Qt, which needn't match the session's scaling pixel for
        // pixel; hence a lower limit than the 30 dB used for unscaled pictures.
        const double psnr
            = picturePsnr(stream.pictures.last(), shown.scaled(asked, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(psnr > 25.0, qPrintable(QString::number(psnr)));
    }

private:
    // A failed check returns from this helper only: the caller goes on to checkTranscript(), and
    // the test still counts as failed.
    void checkStream(const QList<BoxMirrorData::Packet> &packets, const QImage &shown)
    {
        // One configuration and the eight frames that the caller waited for.
        QVERIFY(packets.size() >= 9);
        QCOMPARE(packets.first().type(), MirrorPacketHeader::kCodecConfig);
        QCOMPARE(packets.at(1).type(), MirrorPacketHeader::kFrame);
        QVERIFY(packets.at(1).payload.startsWith(QByteArray::fromHex("00000001")));
        uint64_t lastStamp = 0;
        int configurations = 0;
        for (const BoxMirrorData::Packet &packet : packets) {
            const auto header = MirrorPacketHeader::fromBytes(packet.header);
            QVERIFY(header);
            QCOMPARE(int(header->payloadLength), packet.payload.size());
            QCOMPARE(packet.header.mid(6, 2), QByteArray(2, '\0'));
            // With the 16 bytes in front this fixes the header at 128 bytes: a longer or shorter
            // one fails the comparison.
            QCOMPARE(packet.header.mid(16), QByteArray(112, '\0'));
            // Equal stamps are allowed in neighbouring packets; going back is not, even across the
            // pause.
            QVERIFY(header->timestamp >= lastStamp);
            // The low half may never be all ones: 0x1FFFFFFFF fails, 0x200000000 passes.
            QVERIFY((header->timestamp & 0xFFFFFFFFu) < 0xFFFFFFFFu);
            lastStamp = header->timestamp;
            configurations += packet.type() == MirrorPacketHeader::kCodecConfig ? 1 : 0;
        }
        // Pausing and resuming must go on with the same encoder set-up, without a second
        // configuration.
        QCOMPARE(configurations, 1);
        const DecodedStream stream = decodeRecorded(packets);
        QCOMPARE(stream.errors, 0);
        // Each frame packet gives one picture at once, with none held back: 12 packets must give
        // 11 pictures.
        QCOMPARE(stream.pictures.size(), packets.size() - 1);
        // 640 x 480 at about 1.7 Mbit/s of a still picture: the coder converges well past
        // 35 dB; a wrong stride, channel order or offset lands below 15 dB. The pointer,
        // parked in the corner, costs a fraction of a dB.
        const double psnr = picturePsnr(stream.pictures.last(), shown);
        QVERIFY2(psnr > 30.0, qPrintable(QString::number(psnr)));
    }

    void checkTranscript(const QList<BoxControlSession::Request> &requests)
    {
        // Two SETUPs, at least one OPTIONS and the TEARDOWN.
        QVERIFY(requests.size() >= 4);
        // CSeq starts at 0 and rises by one over all methods, so a lost, repeated or reordered
        // request shows up here.
        for (int i = 0; i < requests.size(); ++i)
            QCOMPARE(requests.at(i).cseq, i);
        const QString host = QString::fromLatin1(kBoxAddress);
        const BoxControlSession::Request &video = requests.at(0);
        // Only the first five lines are fixed; lines after them may differ without failing the
        // test.
        QCOMPARE(video.headerLines.mid(0, 5),
                 (QList<QByteArray> { "SETUP rtsp://" + kBoxAddress + " RTSP/1.0", "CSeq: 0",
                                      "User-Agent: Plovex (Plovex 1.0)", "AspectRatio: 0",
                                      "Content-Length: " + QByteArray::number(video.body.size()) }));
        const testplist::Stream videoStream = testplist::firstStream(video.body);
        // Keys are compared as a list, so their order in the body counts as well.
        QCOMPARE(videoStream.keys,
                 (QStringList { "type", "windowStream", "machine_name", "machine_ip", "machine_mac_address",
                                "showKeyboardMenu", "allkeyboard" }));
        QCOMPARE(videoStream.values.value("type").toULongLong(), 110ull);
        QCOMPARE(videoStream.values.value("machine_name").toByteArray(), QByteArray("Meeting PC"));

        const BoxControlSession::Request &audio = requests.at(1);
        QCOMPARE(audio.headerLines.mid(0, 4),
                 (QList<QByteArray> { "SETUP rtsp://" + kBoxAddress + " RTSP/1.0", "CSeq: 1",
                                      "User-Agent: Plovex (Plovex 1.0)",
                                      "Content-Length: " + QByteArray::number(audio.body.size()) }));
        const testplist::Stream audioStream = testplist::firstStream(audio.body);
        QCOMPARE(audioStream.keys, (QStringList { "type", "audioFormat" }));
        // AAC-ELD (16777216), or AAC-LC 44.1 kHz stereo (4194304) in a build without libfdk-aac.
        QCOMPARE(audioStream.values.value("audioFormat").toULongLong(), quint64(AacToneProbe::kAnnouncedFormat));

        const BoxControlSession::Request &options = requests.at(2);
        QCOMPARE(options.headerLines.mid(0, 5),
                 (QList<QByteArray> { "OPTIONS rtsp://" + kBoxAddress + " RTSP/1.0", "CSeq: 2",
                                      "User-Agent: Plovex (Plovex 1.0)", "PPTSlideShow: 0", "Content-Length: 0" }));
        const BoxControlSession::Request &teardown = requests.last();
        QCOMPARE(teardown.method, QByteArray("TEARDOWN"));
        // TEARDOWN carries a body with the same keys, in the same order, as the video SETUP.
        QCOMPARE(testplist::firstStream(teardown.body).keys, videoStream.keys);
        // From the third request to the last but one: with the settings untouched, nothing but
        // keep-alives may appear there.
        for (int i = 2; i + 1 < requests.size(); ++i)
            QCOMPARE(requests.at(i).method, QByteArray("OPTIONS"));
        Q_UNUSED(host)
    }

    X11TestScreen m_screen;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    // Queued signals and the QTRY macros need an application object, so it must exist before
    // qExec().
    QCoreApplication app(argc, argv);
    TestMirrorSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mirror_session.moc"
