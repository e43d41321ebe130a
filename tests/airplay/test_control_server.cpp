/*
 * Runs one real receiver for the whole test case and talks to it over loopback as a mirroring
 * client would. Control requests are checked mostly by comparing replies byte for byte, the data
 * connection by what reaches a recording sink, and inner steps by the captured log. Each test gets
 * a fresh client, but receiver, sink, log and stop counter are shared, so several tests compare
 * counts from before and after. Much of the work happens outside the test thread, hence the waits
 * on log messages, closed connections or polled values before a result is read.
 */
#include "AirTuneReceiver.h"
#include "BoxMirrorSource.h"
#include "LogCapture.h"
#include "MirrorFrameSink.h"
#include "ReceiverBox.h"
#include "ReceiverKey.h"
#include "TestEnv.h"
#include "TestPlist.h"

#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <plist/plist.h>

#include <atomic>
#include <memory>

namespace {
// Turns each call into a line of text, the kind followed by the raw bytes, so that order and
// content can be compared as strings. The mutex is needed because the receiver delivers while the
// test reads.
struct RecordingSink : MirrorFrameSink {
    QMutex mutex;
    QStringList events;
    void putCodecData(const uint8_t *data, int length) override
    {
        QMutexLocker lock(&mutex);
        // Latin-1 maps every byte to one character, so no payload is altered or shortened by the
        // conversion.
        events << QStringLiteral("config:") + QString::fromLatin1(reinterpret_cast<const char *>(data), length);
    }
    void putVideoData(const uint8_t *data, int length) override
    {
        QMutexLocker lock(&mutex);
        events << QStringLiteral("frame:") + QString::fromLatin1(reinterpret_cast<const char *>(data), length);
    }
    // Returns a copy of everything recorded so far and leaves the list as it is, so events add up
    // over all tests that share the sink.
    QStringList taken()
    {
        QMutexLocker lock(&mutex);
        return events;
    }
};

// Atomic because the stop callback may run on a thread of the receiver while the test reads the
// counter.
std::atomic<int> sStops { 0 };
void countStop(void *)
{
    ++sStops;
}

// A negative controlPort leaves that entry out, as a screen stream has none. The order of the
// items matters, since the result is compared with the reply byte for byte.
QByteArray expectedStreamsReply(quint64 type, quint64 dataPort, qint64 controlPort)
{
    QList<QPair<QByteArray, quint64>> items { { "type", type }, { "dataPort", dataPort } };
    if (controlPort >= 0)
        items.append({ "controlPort", quint64(controlPort) });
    return testplist::streamsOfUInts(items);
}

// (dataPort, controlPort) of an audio SETUP reply body.
QPair<quint64, quint64> audioPorts(const QByteArray &body)
{
    plist_t root = nullptr;
    plist_from_bin(body.constData(), uint32_t(body.size()), &root);
    plist_t stream = plist_array_get_item(plist_dict_get_item(root, "streams"), 0);
    // Starting at 0 means that a port which is not filled in fails the caller's check for values
    // above zero.
    uint64_t data = 0, control = 0;
    plist_get_uint_val(plist_dict_get_item(stream, "dataPort"), &data);
    plist_get_uint_val(plist_dict_get_item(stream, "controlPort"), &control);
    // The stream and port nodes belong to the root, so freeing it frees them too; the numbers have
    // been copied out by then.
    plist_free(root);
    return { data, control };
}

// Expects a reply with a blank line after its headers. Without one indexOf gives -1 and the result
// would start at byte 3.
QByteArray bodyOf(const QByteArray &reply)
{
    return reply.mid(reply.indexOf("\r\n\r\n") + 4);
}

// Follows the CSeq line in the replies that are compared in full.
const QByteArray kJack = "Apple-Jack-Status: connected; type=analog\r\n";
} // namespace

class TestControlServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void challengeIsSigned();
    void replies_data();
    void replies();
    void setupScreenStream();
    void setupAudioStream();
    void announceUnwrapsKey();
    void teardown_data();
    void teardown();
    void requestsInPiecesAndBackToBack();
    void noCSeqGetsNoReply();
    void malformedRequestClosesConnection();
    void secondClientReplacesFirst();
    void dataReachesSink();
    void badLengthResetsDataConnection();
    void secondDataConnectionReplacesFirst();

private:
    std::unique_ptr<LogCapture> m_log;
    // The receiver is given the bare address of this sink, so it has to outlive m_receiver.
    RecordingSink m_sink;
    AirTuneReceiverPtr m_receiver;
    std::unique_ptr<ReceiverBox> m_box;
};

void TestControlServer::initTestCase()
{
    // The capture has to exist before the receiver does, as the start-up messages are checked
    // below.
    m_log = std::make_unique<LogCapture>();
    m_receiver = airTuneInit(&m_sink, this, countStop);
    airTuneStart(m_receiver.get());
    QCOMPARE(m_log->count(QStringLiteral("AirTune init success.")), 1);
    QCOMPARE(m_log->count(QStringLiteral("AirTune start success.")), 1);
    QCOMPARE(m_log->count(QStringLiteral("tcpserver start.(port = 51030) success")), 1);
}

void TestControlServer::cleanupTestCase()
{
    // Client first, then the receiver, and the log last, so that messages written during shutdown
    // still find the capture in place.
    m_box.reset();
    m_receiver.reset();
    m_log.reset();
}

// Runs before every test and every data row. The assignment destroys the previous box before the
// new one connects, so each starts on a control connection of its own.
void TestControlServer::init()
{
    m_box = std::make_unique<ReceiverBox>();
    QVERIFY(m_box->mirrorSource().connectControl());
}

void TestControlServer::challengeIsSigned()
{
    // 16 bytes make 24 base64 characters, two of them padding; they are sent without the padding,
    // as 22.
    const QByteArray challenge = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    const QByteArray reply = m_box->mirrorSource().request(
        "OPTIONS", "*", 1, { { "Apple-Challenge", challenge.toBase64(QByteArray::OmitTrailingEquals) } });
    const QByteArray prefix = "RTSP/1.0 200 OK\r\nCSeq: 1\r\n" + kJack + "Apple-Response: ";
    QVERIFY2(reply.startsWith(prefix), reply.constData());
    QVERIFY(reply.endsWith("\r\n\r\n"));
    // With a challenge the reply carries the signature in place of the method list that a plain
    // OPTIONS gets.
    QVERIFY(!reply.contains("Public"));
    // Cuts out what lies between the prefix and the closing blank line, whose 4 bytes are taken
    // off the length. A 2048-bit RSA key gives a signature of 256 bytes.
    const QByteArray signature = QByteArray::fromBase64(reply.mid(prefix.size(), reply.size() - prefix.size() - 4));
    QCOMPARE(signature.size(), 256);

    const QByteArray pem = defaultReceiverKeyPem().toLatin1();
    // The BIO reads straight from pem without copying it, so pem has to live at least as long.
    std::unique_ptr<BIO, int (*)(BIO *)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY *)> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                      EVP_PKEY_free);
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX *)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                              EVP_PKEY_CTX_free);
    // Recovers the signed bytes themselves instead of only answering yes or no, so that they can
    // be compared one by one. The padding can be set only after this call has chosen the
    // operation.
    QCOMPARE(EVP_PKEY_verify_recover_init(ctx.get()), 1);
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
    unsigned char recovered[256];
    // Passed in as the room available and changed to the number of bytes recovered.
    size_t recoveredLength = sizeof recovered;
    QCOMPARE(EVP_PKEY_verify_recover(ctx.get(), recovered, &recoveredLength,
                                     reinterpret_cast<const unsigned char *>(signature.constData()), 256),
             1);
    const QByteArray expected = challenge + QByteArray::fromHex("7f000001")
        + QByteArray(reinterpret_cast<const char *>(kAirTuneHardwareAddress), 6) + QByteArray(6, '\0');
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(recovered), int(recoveredLength)), expected);
    QVERIFY(m_log->waitFor(QStringLiteral("Got challenge: ")));
}

// Each row pairs a request with the exact bytes expected back, so a change in the order of headers
// fails as well. The CSeq of the request has to return in its reply.
void TestControlServer::replies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    const QByteArray ok = "RTSP/1.0 200 OK\r\n";
    QTest::newRow("OPTIONS") << BoxMirrorSource::buildRequest("OPTIONS", "*", 2)
                             << ok + "CSeq: 2\r\n" + kJack
            + "Public: ANNOUNCE, SETUP, RECORD, PAUSE, FLUSH, TEARDOWN, OPTIONS, GET_PARAMETER, SET_PARAMETER\r\n\r\n";
    QTest::newRow("RECORD") << BoxMirrorSource::buildRequest("RECORD", "rtsp://127.0.0.1/1", 3)
                            << ok + "CSeq: 3\r\n" + kJack + "Audio-Latency: 3750\r\n\r\n";
    // The length 15 counts "Volume 1.000000" with no line end after it.
    QTest::newRow("GET_PARAMETER") << BoxMirrorSource::buildRequest("GET_PARAMETER", "rtsp://127.0.0.1/1", 4, {},
                                                                    "volume\r\n")
                                   << ok + "CSeq: 4\r\n" + kJack
            + "Content-Type: text/parameters\r\nContent-Length: 15\r\n\r\nVolume 1.000000";
    QTest::newRow("SET_PARAMETER volume")
        << BoxMirrorSource::buildRequest("SET_PARAMETER", "rtsp://127.0.0.1/1", 5,
                                         { { "Content-Type", "text/parameters" } }, "volume: -11.5\r\n")
        << ok + "CSeq: 5\r\n" + kJack + "\r\n";
    QTest::newRow("POST /auth-setup echoes") << BoxMirrorSource::buildRequest("POST", "/auth-setup", 6, {}, "0123456789")
                                             << ok + "CSeq: 6\r\n" + kJack + "Content-Length: 10\r\n\r\n0123456789";
    QTest::newRow("POST /fp-setup") << BoxMirrorSource::buildRequest("POST", "/fp-setup", 7, {}, "xyz")
                                    << ok + "CSeq: 7\r\n" + kJack + "\r\n";
    // Without a list of streams there is nothing to set up: the reply is a plain OK with neither
    // session nor ports.
    QTest::newRow("SETUP without body") << BoxMirrorSource::buildRequest("SETUP", "rtsp://127.0.0.1/1", 8)
                                        << ok + "CSeq: 8\r\n" + kJack + "\r\n";
    // A method the server does not know is still answered with 200 and not with an error.
    QTest::newRow("unknown method") << BoxMirrorSource::buildRequest("PLAY_IT", "*", 9)
                                    << ok + "CSeq: 9\r\n" + kJack + "\r\n";
    // No password is set, so the header makes no difference and the reply is the one RECORD gets
    // without it.
    QTest::newRow("Authorization without password")
        << BoxMirrorSource::buildRequest("RECORD", "*", 10, { { "Authorization", "Digest username=\"x\"" } })
        << ok + "CSeq: 10\r\n" + kJack + "Audio-Latency: 3750\r\n\r\n";
}

void TestControlServer::replies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    m_box->mirrorSource().sendControl(request);
    QCOMPARE(m_box->mirrorSource().readReply(), reply);
}

void TestControlServer::setupScreenStream()
{
    const QByteArray reply = m_box->mirrorSource().request("SETUP", "rtsp://127.0.0.1/1", 11, {},
                                                           BoxMirrorSource::streamsBody(110));
    // The screen stream gets the fixed port the server logged at start, so the whole reply is
    // known beforehand.
    const QByteArray body = expectedStreamsReply(110, 51030, -1);
    QCOMPARE(reply, "RTSP/1.0 200 OK\r\nCSeq: 11\r\n" + kJack + "Session: DEADBEEF\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QCOMPARE(m_log->count(QStringLiteral(" --video_setup")), 1);
}

void TestControlServer::setupAudioStream()
{
    const QByteArray reply = m_box->mirrorSource().request("SETUP", "rtsp://127.0.0.1/1", 12, {},
                                                           BoxMirrorSource::streamsBody(96));
    const auto ports = audioPorts(bodyOf(reply));
    // Checked first because the expected body is built from these very values, and a reply with
    // zero ports would match itself.
    QVERIFY(ports.first > 0 && ports.second > 0);
    // The ports differ from run to run. Encoding them again and comparing all bytes still catches
    // extra keys, another order or a wrong type.
    const QByteArray body = expectedStreamsReply(96, ports.first, qint64(ports.second));
    QCOMPARE(reply, "RTSP/1.0 200 OK\r\nCSeq: 12\r\n" + kJack + "Session: DEADBEEF\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QVERIFY(m_log->waitFor(QStringLiteral(" audio_init 16 2 44100")));

    // Events reach the session's thread; the session ends with the connection.
    m_box->mirrorSource().request("SET_PARAMETER", "*", 13, { { "Content-Type", "text/parameters" } }, "volume: -3");
    QVERIFY(m_log->waitFor(QStringLiteral(" audio_set_volume")));
    m_box->mirrorSource().request("FLUSH", "*", 14, { { "RTP-Info", "seq=100;rtptime=0" } });
    QVERIFY(m_log->waitFor(QStringLiteral("Flush with RTP-Info: seq=100;rtptime=0")));
    QVERIFY(m_log->waitFor(QStringLiteral(" audio_flush")));
    // A flush must not end the session. The log covers the whole run, so zero here is also the
    // starting point for the count of one after the teardown.
    QCOMPARE(m_log->count(QStringLiteral("Exiting UDP RAOP thread")), 0);
    m_box->mirrorSource().request("TEARDOWN", "*", 15);
    // The connection closes only after its session has ended.
    QVERIFY(m_box->mirrorSource().waitControlClosed());
    // Read without waiting, as the closed connection already implies that the session is over.
    QCOMPARE(m_log->count(QStringLiteral("Exiting UDP RAOP thread")), 1);
    QCOMPARE(m_log->count(QStringLiteral(" audio_destroy ")), 1);
}

void TestControlServer::announceUnwrapsKey()
{
    // The private key file also holds the public half, which is what the encryption below uses, as
    // a client would to send its key.
    const QByteArray pem = defaultReceiverKeyPem().toLatin1();
    std::unique_ptr<BIO, int (*)(BIO *)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY *)> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                      EVP_PKEY_free);
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX *)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                              EVP_PKEY_CTX_free);
    EVP_PKEY_encrypt_init(ctx.get());
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING);
    const QByteArray aesKey(16, 'k');
    unsigned char wrapped[256];
    // Holds the buffer size on the way in and the length written on the way out, which for this
    // key is 256.
    size_t wrappedLength = sizeof wrapped;
    EVP_PKEY_encrypt(ctx.get(), wrapped, &wrappedLength, reinterpret_cast<const unsigned char *>(aesKey.constData()),
                     16);
    // Key and IV go without base64 padding: the 256 wrapped bytes take 342 characters, the 16 of
    // the IV take 22.
    const QByteArray sdp = "v=0\r\nc=IN IP4 127.0.0.2\r\na=rtpmap:96 mpeg4-generic/44100/2\r\na=fmtp:96 AAC-eld\r\n"
                           "a=rsaaeskey:"
        + QByteArray(reinterpret_cast<const char *>(wrapped), int(wrappedLength)).toBase64(QByteArray::OmitTrailingEquals)
        + "\r\na=aesiv:" + QByteArray(16, 'i').toBase64(QByteArray::OmitTrailingEquals) + "\r\n";
    const QByteArray reply = m_box->mirrorSource().request("ANNOUNCE", "rtsp://127.0.0.1/1", 16,
                                                           { { "Content-Type", "application/sdp" } }, sdp);
    QCOMPARE(reply, "RTSP/1.0 200 OK\r\nCSeq: 16\r\n" + kJack + "\r\n");
    // A length of 16, not the 256 that were sent, shows that the key has been unwrapped.
    QVERIFY(m_log->waitFor(QStringLiteral("aeskeylen: 16")));
    QVERIFY(m_log->waitFor(QStringLiteral("aesivlen: 16")));
    QVERIFY(m_log->waitFor(QStringLiteral("fmtp: 96 AAC-eld")));
}

void TestControlServer::teardown_data()
{
    QTest::addColumn<quint64>("type");
    QTest::addColumn<int>("stops");
    // The two types are exclusive in effect: 110 closes the video and leaves the stop callback
    // alone, 119 calls it once and closes no video.
    QTest::newRow("screen stream") << quint64(110) << 0;
    QTest::newRow("mirroring ended") << quint64(119) << 1;
}

void TestControlServer::teardown()
{
    QFETCH(quint64, type);
    QFETCH(int, stops);
    // Counter and log run on through all rows, so only the differences from here are compared.
    const int before = sStops;
    const int closes = m_log->count(QStringLiteral(" video_close"));
    const QByteArray reply = m_box->mirrorSource().request("TEARDOWN", "rtsp://127.0.0.1/1", 17, {},
                                                           BoxMirrorSource::streamsBody(type));
    QCOMPARE(reply, "RTSP/1.0 200 OK\r\nCSeq: 17\r\n" + kJack + "Connection: close\r\n\r\n");
    // The counts are taken only after the connection is down; read straight after the reply they
    // might come too early.
    QVERIFY(m_box->mirrorSource().waitControlClosed());
    QCOMPARE(sStops - before, stops);
    QCOMPARE(m_log->count(QStringLiteral(" video_close")) - closes, type == 110 ? 1 : 0);
    QVERIFY(m_log->waitFor(QStringLiteral("Raop Disconnecting on software request")));
}

void TestControlServer::requestsInPiecesAndBackToBack()
{
    BoxMirrorSource &box = m_box->mirrorSource();
    const QByteArray request = BoxMirrorSource::buildRequest("GET_PARAMETER", "*", 20, {}, "volume\r\n");
    const int before = m_log->count(QStringLiteral("Raop Request not complete, waiting for more data..."));
    // Pieces of 10 bytes split the request line and headers at arbitrary places. After the piece
    // at 0 the log must show one more message, after the one at 10 two more. The last piece
    // completes the request, so it logs none and is not waited for.
    for (int pos = 0; pos < request.size(); pos += 10) {
        box.sendControl(request.mid(pos, 10));
        // Each piece is read on its own before the next one leaves.
        if (pos + 10 < request.size())
            QTRY_COMPARE(m_log->count(QStringLiteral("Raop Request not complete, waiting for more data...")),
                         before + pos / 10 + 1);
    }
    QVERIFY(box.readReply().startsWith("RTSP/1.0 200 OK\r\nCSeq: 20\r\n"));

    // Both requests leave in one write, so the server must keep what follows the first and answer
    // the two separately and in order.
    box.sendControl(BoxMirrorSource::buildRequest("OPTIONS", "*", 21) + BoxMirrorSource::buildRequest("RECORD", "*", 22));
    QVERIFY(box.readReply().startsWith("RTSP/1.0 200 OK\r\nCSeq: 21\r\n"));
    QVERIFY(box.readReply().startsWith("RTSP/1.0 200 OK\r\nCSeq: 22\r\n"));
}

void TestControlServer::noCSeqGetsNoReply()
{
    BoxMirrorSource &box = m_box->mirrorSource();
    box.sendControl(BoxMirrorSource::buildRequest("OPTIONS", "*", -1));
    // The message shows that the request has been handled. As the next reply read is the one for
    // 23, nothing was sent for the first, and the connection has stayed open.
    QVERIFY(m_log->waitFor(QStringLiteral("Raop Didn't get response")));
    QVERIFY(box.request("OPTIONS", "*", 23).startsWith("RTSP/1.0 200 OK\r\nCSeq: 23\r\n"));
}

void TestControlServer::malformedRequestClosesConnection()
{
    BoxMirrorSource &box = m_box->mirrorSource();
    box.sendControl("NOT A REQUEST LINE AT ALL\r\n\r\n");
    // Waiting for the close first makes sure that no late bytes are missed by the check that
    // nothing was received.
    QVERIFY(box.waitControlClosed());
    QVERIFY(box.controlReceived().isEmpty());
    QVERIFY(m_log->waitFor(QStringLiteral("Raop Error in parsing: HPE_INVALID_URL -1")));
}

void TestControlServer::secondClientReplacesFirst()
{
    // Uses another loopback address, so that the log line with the remote address can only come
    // from this client.
    ReceiverBox other(QHostAddress(QStringLiteral("127.0.0.3")));
    QVERIFY(other.mirrorSource().connectControl());
    // The new client is served before the close of the old connection is checked: replacing must
    // not disturb the newcomer.
    QVERIFY(other.mirrorSource().request("OPTIONS", "*", 1).startsWith("RTSP/1.0 200 OK"));
    QVERIFY(m_box->mirrorSource().waitControlClosed());
    QVERIFY(m_log->waitFor(QStringLiteral("Remote: 127.0.0.3")));
}

void TestControlServer::dataReachesSink()
{
    BoxMirrorSource &box = m_box->mirrorSource();
    QVERIFY(box.connectData());
    QVERIFY(m_log->waitFor(QStringLiteral("new connection")));
    m_sink.taken();
    // Type 256 has to arrive as codec data and 257 as frames. The 3000-byte frame sits between two
    // short packets, so the boundaries must be found from the lengths in the headers.
    box.sendData(BoxMirrorSource::framePacket(256, "SPSPPS") + BoxMirrorSource::framePacket(257, QByteArray(3000, 'f'))
                     + BoxMirrorSource::framePacket(257, "last"),
                 700);
    QTRY_COMPARE(m_sink.taken().size(), 3);
    QCOMPARE(m_sink.taken().first(), QStringLiteral("config:SPSPPS"));
    QCOMPARE(m_sink.taken().last(), QStringLiteral("frame:last"));
    // 6 is the length of "SPSPPS".
    QVERIFY(m_log->waitFor(QStringLiteral("Recv Video sps pps data: 6")));
}

void TestControlServer::badLengthResetsDataConnection()
{
    BoxMirrorSource &box = m_box->mirrorSource();
    QVERIFY(box.connectData());
    const int events = m_sink.taken().size();
    // The header announces 4294967280 bytes and only 500 follow. The server has to drop the
    // connection instead of waiting for the rest, and hand nothing to the sink.
    box.sendData(BoxMirrorSource::packetHeader(0xfffffff0u, 257) + QByteArray(500, 'x'));
    QVERIFY(box.waitDataClosed());
    QCOMPARE(m_sink.taken().size(), events);
    // The server goes on: a new connection is served.
    QVERIFY(box.connectData());
    box.sendData(BoxMirrorSource::framePacket(257, "after"));
    QTRY_COMPARE(m_sink.taken().last(), QStringLiteral("frame:after"));
}

void TestControlServer::secondDataConnectionReplacesFirst()
{
    BoxMirrorSource &box = m_box->mirrorSource();
    QVERIFY(box.connectData());
    // Leaves the server in the middle of a packet. These bytes must be forgotten with the old
    // connection, or the packet of the new one would be read from the wrong place.
    box.sendData(BoxMirrorSource::framePacket(257, "half").left(100));
    ReceiverBox other(QHostAddress(QStringLiteral("127.0.0.3")));
    QVERIFY(other.mirrorSource().connectData());
    QVERIFY(box.waitDataClosed());
    other.mirrorSource().sendData(BoxMirrorSource::framePacket(257, "whole"));
    QTRY_COMPARE(m_sink.taken().last(), QStringLiteral("frame:whole"));
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    // Declared after the application object and so destroyed before it, together with anything the
    // test still holds.
    TestControlServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_control_server.moc"
