/*
 * Checks the path from PCM to datagram: the header's byte layout and size limit, the volume curve
 * on raw samples, and the encoder itself. For the encoder, a sine is fed in 10 ms chunks and the
 * output goes through a decoder set up from the announced configuration, so a wrong format shows
 * up as rejected packets, odd frame sizes or a wrong tone. The volume reaches the encoder through
 * the saved settings, not through a parameter.
 */
#include "AacEncoderContext.h"
#include "AacToneProbe.h"
#include "AudioPacketHeader.h"
#include "AudioVolume.h"
#include "DataFolder.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QtTest>

class TestAacEncoder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
    }

    void headerBytes_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<uint>("tick");
        QTest::addColumn<QByteArray>("expected");
        // Sequence and tick are big-endian: 0x01020304 appears as 01 02 03 04 in bytes 4 to 7, and
        // the payload follows at byte 12.
        QTest::newRow("first") << 0 << 0x01020304u << QByteArray::fromHex("8060000001020304" "01000000" "aabb");
        QTest::newRow("last before wrap") << 65535 << 0xffffffffu
                                          << QByteArray::fromHex("8060ffffffffffff" "01000000" "aabb");
    }
    void headerBytes()
    {
        QFETCH(int, sequence);
        QFETCH(uint, tick);
        QFETCH(QByteArray, expected);
        AudioPacketHeader header;
        header.sequence = quint16(sequence);
        header.tickMs = tick;
        QCOMPARE(header.datagram(QByteArray::fromHex("aabb")), expected);
    }

    void payloadBeyondDatagramIsRefused()
    {
        AudioPacketHeader header;
        // 12 header bytes plus 2036 make exactly 2048. One byte more gives an empty result, not a
        // shortened datagram.
        QCOMPARE(header.datagram(QByteArray(2036, 'x')).size(), 2048);
        QVERIFY(header.datagram(QByteArray(2037, 'x')).isEmpty());
    }

    void volume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("100 unchanged") << 100 << QVector<int> { 1000, -1000, 30000, -30000 };
        // -15 dB is a factor of 10^(-15/20) = 0.1778, so 1000 becomes 177.8 and 30000 becomes
        // 5334.8.
        QTest::newRow("50 is -15 dB") << 50 << QVector<int> { 177, -177, 5334, -5334 };
        QTest::newRow("0 is silence") << 0 << QVector<int> { 0, 0, 0, 0 };
        // +15 dB is a factor of 5.623: 1000 fits as 5623, but 30000 would be about 168700 and
        // stops at the 16-bit limits.
        QTest::newRow("150 clamps, never wraps") << 150 << QVector<int> { 5623, -5623, 32767, -32768 };
    }
    void volume()
    {
        QFETCH(int, volume);
        QFETCH(QVector<int>, expected);
        int16_t samples[] = { 1000, -1000, 30000, -30000 };
        applyVolume(samples, 4, volume);
        // One step of tolerance accepts both rounding and truncation.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(samples[i] - expected[i]) <= 1, qPrintable(QString::number(samples[i])));
    }

    void encodesToneAtTheSetVolume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<double>("levelDb");
        // A 0.5 sine is -9.03 dBFS.
        QTest::newRow("100") << 100 << -9.03;
        // 15 dB below the full-volume level: -9.03 - 15 = -24.03.
        QTest::newRow("50") << 50 << -24.03;
        // Marks silence; the test then asks for a level below -80 instead of a match.
        QTest::newRow("0") << 0 << -200.0;
    }
    void encodesToneAtTheSetVolume()
    {
        QFETCH(int, volume);
        QFETCH(double, levelDb);
        // Saved before the encoder is created, so the volume applies however early the encoder
        // reads it.
        saveSetting(QStringLiteral("/other/volume"), QString::number(volume));
        std::unique_ptr<AacEncoderContext> encoder = createAacEncoder();
        QVERIFY(encoder);
        QCOMPARE(encoder->audioFormat(), AacToneProbe::kAnnouncedFormat);
        QCOMPARE(AacEncoderContext::availableAudioFormat(), AacToneProbe::kAnnouncedFormat);
        QCOMPARE(encoder->frameSamples(), AacToneProbe::kFrameSamples);
        QVERIFY(encoder->decoderConfig().startsWith(AacToneProbe::announcedConfig()));

        // The receiver only knows the announced format; decode with nothing more.
        AacToneProbe probe(AacToneProbe::announcedConfig());
        QVERIFY(probe.isOpen());
        const int chunkFrames = 480; // 10 ms at 48 kHz
        for (int chunk = 0; chunk < 150; ++chunk) {
            // The start frame carries the sine's phase across chunk borders; restarting at 0 would
            // hide phase jumps whenever a chunk holds whole periods, as 10 ms of 1000 Hz does.
            const QByteArray pcm = makeToneFloat(1000, 0.5, 48000, 2, chunkFrames, chunk * chunkFrames);
            QByteArray output;
            QVERIFY(encoder->encode(pcm.constData(), pcm.size(), 48000, 2, output) > 0);
            QVERIFY(output.size() <= AudioPacketHeader::kMaxPayloadBytes);
            // 10 ms is 441 samples at 44.1 kHz, less than a frame of 480 or 1024, so a successful
            // call may have nothing to send yet.
            if (!output.isEmpty())
                QVERIFY(probe.decode(output));
        }
        // 150 chunks are 1.5 s, about 66150 samples at 44.1 kHz, which leaves ample room for
        // encoder delay.
        QVERIFY(probe.samples().size() > 44100);
        QCOMPARE(probe.frameSizes(), QVector<int>(probe.frameSizes().size(), AacToneProbe::kFrameSamples));
        const int skip = 8192;
        // Silence has no tone whose frequency could be measured, so this case ends here.
        if (levelDb < -100) {
            QVERIFY2(probe.levelDb(skip) < -80, qPrintable(QString::number(probe.levelDb(skip))));
            return;
        }
        QVERIFY2(qAbs(probe.levelDb(skip) - levelDb) < 1.0, qPrintable(QString::number(probe.levelDb(skip))));
        QVERIFY2(qAbs(probe.frequencyHz(skip, 44100) - 1000) < 10,
                 qPrintable(QString::number(probe.frequencyHz(skip, 44100))));
    }

    void refusesUnusableInput()
    {
        std::unique_ptr<AacEncoderContext> encoder = createAacEncoder();
        QVERIFY(encoder);
        QByteArray output;
        const QByteArray pcm = makeToneFloat(440, 0.5, 48000, 2, 480);
        QCOMPARE(encoder->encode(pcm.constData(), pcm.size(), 48000, 0, output), -1);
        QCOMPARE(encoder->encode(pcm.constData(), pcm.size(), 48000, 3, output), -1);
        QCOMPARE(encoder->encode(pcm.constData(), pcm.size(), 0, 2, output), -1);
        // A change of input format mid-run resamples the new format, never the old one.
        QVERIFY(encoder->encode(pcm.constData(), pcm.size(), 48000, 2, output) > 0);
        // The same bytes now count as 960 mono frames instead of 480 stereo ones.
        QVERIFY(encoder->encode(pcm.constData(), pcm.size(), 44100, 1, output) > 0);
    }
};

QTEST_GUILESS_MAIN(TestAacEncoder)
#include "test_aac_encoder.moc"
