/*
 * Exercises the audio side of the receiver at three levels: the packet buffer alone, a whole
 * session over loopback UDP, and the opening of bound sockets. The buffer tests push hand-built
 * RTP packets through queueAndDrain, which turns what comes out into strings that can be compared
 * with a table. The session test plugs in stub callbacks that append to one shared list under a
 * mutex, and the test polls that list until the expected number of entries is there.
 */
#include "LogCapture.h"
#include "RaopAudioBuffer.h"
#include "RaopAudioSession.h"
#include "RaopLogger.h"
#include "TestEnv.h"
#include "netutils.h"

#include <QSet>
#include <QUdpSocket>
#include <QtTest>

#include <sys/resource.h>

#include <vector>

namespace {
// Only the first four header bytes are filled, with the sequence number high byte first: 258 is
// stored as 1, 2. Timestamp, source id and payload stay zero.
QByteArray rtpPacket(quint16 seqnum, int payloadBytes = 20)
{
    QByteArray packet(12 + payloadBytes, '\0');
    packet[0] = char(0x80);
    packet[1] = char(0x60);
    packet[2] = char(seqnum >> 8);
    packet[3] = char(seqnum & 0xff);
    return packet;
}

// "seq" for a delivered packet, "seq~" for silence in place of a missing one.
QStringList drain(RaopAudioBuffer &buffer, bool waitForMissing)
{
    QStringList out;
    // An empty result ends the loop. When waiting, a gap ends it too; otherwise the gap comes out
    // as a packet marked missing.
    while (auto packet = buffer.dequeue(waitForMissing))
        out << QString::number(packet->seqnum) + (packet->missing ? QStringLiteral("~") : QString());
    return out;
}

// Drains after each arrival and not once at the end, so the result depends on the order of arrival
// and not just on the set of numbers.
QStringList queueAndDrain(RaopAudioBuffer &buffer, const QList<int> &seqnums, bool waitForMissing)
{
    QStringList out;
    for (int seqnum : seqnums) {
        const QByteArray packet = rtpPacket(quint16(seqnum));
        buffer.queue(reinterpret_cast<const uint8_t *>(packet.constData()), packet.size(), true);
        out += drain(buffer, waitForMissing);
    }
    return out;
}

// Guards sDelivered, which the session's callbacks fill while the test thread polls it.
QMutex sMutex;
QStringList sDelivered;
// The other stubs ignore the null returned here and keep their records in sDelivered.
void *audioInit(void *, int, int, int)
{
    return nullptr;
}
void audioProcess(void *, void *, const void *, int length)
{
    QMutexLocker lock(&sMutex);
    sDelivered << QString::number(length);
}
void audioDestroy(void *, void *) { }
void audioVolume(void *, void *, float volume)
{
    QMutexLocker lock(&sMutex);
    sDelivered << QStringLiteral("volume %1").arg(double(volume));
}
int deliveredCount()
{
    QMutexLocker lock(&sMutex);
    return sDelivered.size();
}
} // namespace

class TestAudioSession : public QObject {
    Q_OBJECT
private slots:
    void orders_data();
    void orders();
    void flushRestartsWindow();
    void asksForMissingPackets();
    void volumeIsLimited_data();
    void volumeIsLimited();
    void timingPacketDoesNotStarveData();
    void udpPortsAreNeverShared();
};

void TestAudioSession::orders_data()
{
    QTest::addColumn<QList<int>>("arrivals");
    QTest::addColumn<bool>("waitForMissing");
    QTest::addColumn<QStringList>("delivered");
    // 12 is held back while 11 is missing, so draining after it gives nothing; the arrival of 11
    // then releases both.
    QTest::newRow("10 12 11 waiting") << QList<int> { 10, 12, 11 } << true
                                      << QStringList { QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12") };
    // The arrival of 12 releases 11~ and 12 at once, so the real 11 comes after its place has been
    // passed.
    QTest::newRow("10 12 11 not waiting: silence, late one dropped")
        << QList<int> { 10, 12, 11 } << false
        << QStringList { QStringLiteral("10"), QStringLiteral("11~"), QStringLiteral("12") };
    QTest::newRow("duplicate stored once") << QList<int> { 5, 6, 6 } << false
                                           << QStringList { QStringLiteral("5"), QStringLiteral("6") };
    // Sequence numbers are 16 bits wide, so 0 follows 65535. A plain numeric comparison would take
    // 0 for an old packet and drop it.
    QTest::newRow("wraps at 65535") << QList<int> { 65534, 65535, 0, 1 } << false
                                    << QStringList { QStringLiteral("65534"), QStringLiteral("65535"), QStringLiteral("0"),
                                                     QStringLiteral("1") };
    // Even when waiting, the buffer neither holds 50 back for 11 to 49 nor fills them with
    // silence.
    QTest::newRow("40 ahead restarts the window") << QList<int> { 10, 50 } << true
                                                  << QStringList { QStringLiteral("10"), QStringLiteral("50") };
}

void TestAudioSession::orders()
{
    QFETCH(QList<int>, arrivals);
    QFETCH(bool, waitForMissing);
    QFETCH(QStringList, delivered);
    RaopAudioBuffer buffer;
    QCOMPARE(queueAndDrain(buffer, arrivals, waitForMissing), delivered);
}

void TestAudioSession::flushRestartsWindow()
{
    RaopAudioBuffer buffer;
    queueAndDrain(buffer, { 1, 2 }, false);
    // The window now starts at 100, so 50 is dropped as too old although it is newer than the last
    // packet delivered.
    buffer.flush(100);
    QCOMPARE(queueAndDrain(buffer, { 50, 100 }, false), QStringList { QStringLiteral("100") });
    // With -1 no start is fixed: the next arrival sets it, which is why 7 is accepted after 100.
    buffer.flush(-1);
    QVERIFY(buffer.isEmpty());
    QCOMPARE(queueAndDrain(buffer, { 7 }, false), QStringList { QStringLiteral("7") });
}

void TestAudioSession::asksForMissingPackets()
{
    RaopAudioBuffer buffer;
    // 3 is delivered and 7 waits behind the gap 4, 5, 6, hence first 4 and count 3. Filling in 4
    // later releases only 4, as 5 is still missing.
    queueAndDrain(buffer, { 3, 7 }, true);
    const auto missing = buffer.missingPackets();
    QVERIFY(missing);
    QCOMPARE(int(missing->first), 4);
    QCOMPARE(int(missing->count), 3);
    // A retransmission fills the gap at 4.
    QCOMPARE(queueAndDrain(buffer, { 4 }, true), QStringList { QStringLiteral("4") });
}

void TestAudioSession::volumeIsLimited_data()
{
    QTest::addColumn<float>("volume");
    QTest::addColumn<float>("limited");
    QTest::newRow("10 -> 0") << 10.0f << 0.0f;
    QTest::newRow("5 -> 0") << 5.0f << 0.0f;
    QTest::newRow("-200 -> -144") << -200.0f << -144.0f;
    QTest::newRow("-30 kept") << -30.0f << -30.0f;
}

void TestAudioSession::volumeIsLimited()
{
    QFETCH(float, volume);
    QFETCH(float, limited);
    QCOMPARE(RaopAudioSession::limitVolume(volume), limited);
}

void TestAudioSession::timingPacketDoesNotStarveData()
{
    LogCapture log;
    RaopLogger logger;
    logger.setLevel(8);
    RaopCallbacks callbacks;
    callbacks.audio_init = audioInit;
    callbacks.audio_process = audioProcess;
    callbacks.audio_destroy = audioDestroy;
    callbacks.audio_set_volume = audioVolume;
    RaopAudioSession session(&logger, callbacks);
    unsigned short controlPort = 0, timingPort = 0, dataPort = 0;
    QVERIFY(session.start(true, 0, 0, &controlPort, &timingPort, &dataPort));
    QVERIFY(controlPort && timingPort && dataPort);

    QUdpSocket box;
    // Sent ahead of the audio, so that a loop held up by the timing socket would keep the three
    // data packets from arriving.
    box.writeDatagram(QByteArray(32, 't'), QHostAddress::LocalHost, timingPort);
    for (quint16 seqnum = 1; seqnum <= 3; ++seqnum)
        box.writeDatagram(rtpPacket(seqnum), QHostAddress::LocalHost, dataPort);
    // The list is not cleared first; the count starts at zero because no other test here runs a
    // session. The volume change below adds the fourth entry.
    QTRY_COMPARE(deliveredCount(), 3);
    session.setVolume(-500);
    QTRY_COMPARE(deliveredCount(), 4);
    // Declared after the session, so the lock is released before the session is destroyed and
    // cannot block a callback during its shutdown.
    QMutexLocker lock(&sMutex);
    QCOMPARE(sDelivered.last(), QStringLiteral("volume -144"));
}

// The control, timing and data sockets of a session each need a port of their own: a datagram
// for one must never reach another. Free ports are picked at random, so many sockets are
// opened at once to make a shared port all but certain if the kernel were allowed to give one.
void TestAudioSession::udpPortsAreNeverShared()
{
    rlimit files {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < 1024 && files.rlim_max > files.rlim_cur) {
        files.rlim_cur = qMin<rlim_t>(files.rlim_max, 1024);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    // Leaves 64 descriptors for whatever else the process has open: a limit of 1024 gives 960
    // sockets, while 512 gives 448 and the test is skipped.
    const int count = int(qMin<rlim_t>(files.rlim_cur, 1024)) - 64;
    if (count < 500)
        QSKIP("too few file descriptors allowed to open enough sockets");
    // Keeps the sockets open until the end; a closed one would free its port for a legitimate
    // second use.
    std::vector<corvane::platform::UniqueFd> sockets;
    QSet<unsigned short> ports;
    for (int i = 0; i < count; ++i) {
        unsigned short port = 0;
        sockets.push_back(netutilsOpenBoundSocket(&port, false, true));
        QVERIFY(sockets.back().isValid());
        ports.insert(port);
    }
    // The set merges equal ports, so a single shared port among 960 sockets would give 959.
    QCOMPARE(ports.size(), count);
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestAudioSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_audio_session.moc"
