/*
 * Checks how AirPlayHandler cuts a byte stream into packets, each a 128-byte header followed by
 * its payload. The helpers build such streams, feed() passes them on in reads of a chosen size,
 * and RecordingSink turns what the handler delivers into strings that can be compared as a list.
 * heldBytes() then tells how much of an unfinished packet is still buffered. The tests cover cuts
 * at awkward places, lengths that must be rejected, the largest payload and a change of peer.
 */
#include "AirPlayHandler.h"
#include "MirrorFrameSink.h"
#include "MirrorHeaderReader.h"
#include "TestEnv.h"

#include <QtTest>

namespace {
// Writes the fields lowest byte first: length in bytes 0 to 3, type in 4 and 5, timestamp in 8 to
// 15, and zeros elsewhere. A length of 0x01020304 becomes 04 03 02 01, and type 256 becomes 00 01.
// The length is not tied to any payload, so tests can announce sizes they never send.
QByteArray header(quint32 length, quint16 type, quint64 timestamp = 0)
{
    QByteArray h(128, '\0');
    for (int i = 0; i < 4; ++i)
        h[i] = char(length >> (8 * i));
    h[4] = char(type & 0xff);
    h[5] = char(type >> 8);
    for (int i = 0; i < 8; ++i)
        h[8 + i] = char(timestamp >> (8 * i));
    return h;
}

QByteArray packet(quint16 type, const QByteArray &payload)
{
    return header(quint32(payload.size()), type) + payload;
}

// Keeps calls in the order they arrive. A configuration is recorded whole, but a frame only by its
// length and first byte, as in "frame:3000:a", which keeps large payloads out of the failure
// output. Reading data[0] means a frame must have at least one byte.
struct RecordingSink : MirrorFrameSink {
    QStringList events;
    void putCodecData(const uint8_t *data, int length) override
    {
        events << QStringLiteral("config:") + QString::fromLatin1(reinterpret_cast<const char *>(data), length);
    }
    void putVideoData(const uint8_t *data, int length) override
    {
        events << QStringLiteral("frame:%1:%2").arg(length).arg(char(data[0]));
    }
};

// Stops at the first result other than Fed and returns it, so bytes after a rejected header are
// not offered again. The last read may be shorter than chunk. An empty stream gives Fed without
// calling the handler, and chunk must be above zero or the loop would not advance.
AirPlayHandler::FeedResult feed(AirPlayHandler &handler, const QByteArray &bytes, int chunk,
                                const char *peer = "127.0.0.2")
{
    AirPlayHandler::FeedResult result = AirPlayHandler::Fed;
    for (int pos = 0; pos < bytes.size() && result == AirPlayHandler::Fed; pos += chunk) {
        const QByteArray part = bytes.mid(pos, chunk);
        result = handler.feed(peer, reinterpret_cast<const uint8_t *>(part.constData()), part.size());
    }
    return result;
}
} // namespace

class TestMirrorStream : public QObject {
    Q_OBJECT
private slots:
    void readsHeaderFields();
    void cutsStream_data();
    void cutsStream();
    void badLengthClosesStream_data();
    void badLengthClosesStream();
    void largestPayloadPassesInSmallReads();
    void newPeerResets();
};

void TestMirrorStream::readsHeaderFields()
{
    const QByteArray h = header(0x01020304, 257, 0x0000000580000000ULL);
    const auto fields = readMirrorHeader(reinterpret_cast<const uint8_t *>(h.constData()), size_t(h.size()));
    QVERIFY(fields);
    QCOMPARE(fields->payloadLength, 0x01020304);
    QCOMPARE(fields->payloadType, quint16(257));
    QCOMPARE(fields->timestamp, quint64(0x0000000580000000ULL));
    // One byte short of a full header gives no result at all, rather than partly filled fields.
    QVERIFY(!readMirrorHeader(reinterpret_cast<const uint8_t *>(h.constData()), 127));
    // The length is read as a signed 32-bit number, so 0xffffffff comes back as -1 and is left for
    // the caller to reject.
    QCOMPARE(readMirrorHeader(reinterpret_cast<const uint8_t *>(header(0xffffffffu, 256).constData()), 128)
                 ->payloadLength,
             -1);
}

void TestMirrorStream::cutsStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("held");
    // The three packets take 134, 3128 and 138 bytes, 3400 in all. Reads of 1024 therefore cut
    // through the big payload, and single bytes also cut through every header.
    const QByteArray configAndFrames = packet(256, "SPSPPS") + packet(257, QByteArray(3000, 'a'))
        + packet(257, QByteArray(10, 'b'));
    const QStringList all { QStringLiteral("config:SPSPPS"), QStringLiteral("frame:3000:a"),
                            QStringLiteral("frame:10:b") };
    QTest::newRow("one chunk") << configAndFrames << configAndFrames.size() << all << 0;
    QTest::newRow("1024-byte reads") << configAndFrames << 1024 << all << 0;
    QTest::newRow("byte by byte") << configAndFrames << 1 << all << 0;
    // The second packet would be 130 bytes long. Only 100 of them arrive, too few for even its
    // header, so they stay held and cause no event.
    QTest::newRow("end of one and start of next")
        << packet(257, "x1") + packet(257, "y2").left(100) << 1024 << QStringList { QStringLiteral("frame:2:x") }
        << 100;
    // An empty packet produces no event. Its header is dropped once more bytes follow it, but
    // stays held, all 128 bytes, when it is the last thing received, as the next row shows.
    QTest::newRow("zero-length header then more is skipped")
        << header(0, 257) + packet(257, "z") << 1024 << QStringList { QStringLiteral("frame:1:z") } << 0;
    QTest::newRow("lone zero-length header is kept") << header(0, 257) << 1024 << QStringList() << 128;
    QTest::newRow("unknown type consumed") << packet(300, "q") + packet(257, "r") << 1024
                                           << QStringList { QStringLiteral("frame:1:r") } << 0;
}

void TestMirrorStream::cutsStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, chunk);
    QFETCH(QStringList, events);
    QFETCH(int, held);
    RecordingSink sink;
    AirPlayHandler handler(&sink);
    QCOMPARE(feed(handler, stream, chunk), AirPlayHandler::Fed);
    QCOMPARE(sink.events, events);
    QCOMPARE(handler.heldBytes(), held);
}

// The first two values are negative as signed 32-bit numbers. The other two are positive but above
// kMaxPayloadBytes, which is itself still accepted, as largestPayloadPassesInSmallReads() shows.
void TestMirrorStream::badLengthClosesStream_data()
{
    QTest::addColumn<quint32>("length");
    QTest::newRow("negative") << 0x80000000u;
    QTest::newRow("minus one") << 0xffffffffu;
    QTest::newRow("one past the buffer") << quint32(AirPlayHandler::kMaxPayloadBytes + 1);
    QTest::newRow("huge") << 0x7fffffffu;
}

void TestMirrorStream::badLengthClosesStream()
{
    QFETCH(quint32, length);
    RecordingSink sink;
    AirPlayHandler handler(&sink);
    // The good packet takes 130 bytes and the bad header ends at byte 258, so both lie in the
    // first 1024-byte read. The frame before the bad header must still be delivered, and nothing
    // may stay buffered afterwards.
    const QByteArray stream = packet(257, "ok") + header(length, 257) + QByteArray(900, 'x');
    QCOMPARE(feed(handler, stream, 1024), AirPlayHandler::BadLength);
    QCOMPARE(sink.events, QStringList { QStringLiteral("frame:2:o") });
    QCOMPARE(handler.heldBytes(), 0);
}

void TestMirrorStream::largestPayloadPassesInSmallReads()
{
    RecordingSink sink;
    AirPlayHandler handler(&sink);
    // Something already held, so the last read of the big payload would overrun the buffer.
    QByteArray stream = packet(257, "s") + header(AirPlayHandler::kMaxPayloadBytes, 257)
        + QByteArray(AirPlayHandler::kMaxPayloadBytes, 'm') + packet(257, "t");
    // The first 100 bytes end inside the header of the small packet, so the 1024-byte reads that
    // follow don't line up with the packet borders.
    QCOMPARE(feed(handler, stream.mid(0, 100), 100), AirPlayHandler::Fed);
    QCOMPARE(feed(handler, stream.mid(100), 1024), AirPlayHandler::Fed);
    QCOMPARE(sink.events,
             (QStringList { QStringLiteral("frame:1:s"),
                            QStringLiteral("frame:%1:m").arg(AirPlayHandler::kMaxPayloadBytes),
                            QStringLiteral("frame:1:t") }));
}

void TestMirrorStream::newPeerResets()
{
    RecordingSink sink;
    AirPlayHandler handler(&sink);
    // 60 bytes are less than a header, so they can only be held. If they were kept for the next
    // peer, the joined header would still announce 3 bytes, but the payload would be taken from
    // the zeros of the new header and not start with 'n'.
    const QByteArray first = packet(257, "old").left(60);
    QCOMPARE(feed(handler, first, 1024, "127.0.0.2"), AirPlayHandler::Fed);
    QCOMPARE(handler.heldBytes(), 60);
    QCOMPARE(feed(handler, packet(257, "new"), 1024, "127.0.0.3"), AirPlayHandler::Fed);
    QCOMPARE(sink.events, QStringList { QStringLiteral("frame:3:n") });
    // A missing peer or an empty read is refused, which is a different result from the BadLength
    // of a broken stream.
    QCOMPARE(handler.feed(nullptr, reinterpret_cast<const uint8_t *>("x"), 1), AirPlayHandler::Refused);
    QCOMPARE(handler.feed("127.0.0.3", reinterpret_cast<const uint8_t *>("x"), 0), AirPlayHandler::Refused);
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestMirrorStream test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mirror_stream.moc"
