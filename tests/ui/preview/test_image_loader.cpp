/*
 * Runs ImageLoader against a scripted receiver on loopback addresses and checks both directions:
 * the request datagrams it sends and the pictures it rebuilds from fragments. The byte-level
 * helpers and PictureAssembly are also tested alone, without a socket. One box is shared by
 * several tests and its list of requests keeps growing, so those tests note the count first and
 * look only at what comes after it. Pictures arrive through a signal, so the tests wait with the
 * event loop running before they compare.
 */
#include "BoxPicturePull.h"
#include "ImageLoader.h"
#include "PictureAssembly.h"
#include "ReceiverBox.h"
#include "ScreenCapCodec.h"
#include "TestEnv.h"

#include <QtTest>

#include <ctime>
#include <memory>

namespace {

using Datagrams = QList<QByteArray>;

// Gives repeatable bytes with a period of 101, which does not line up with the fragment
// boundaries. With seed 'a', offset 0 holds 'a' while offset 1000 holds 'a' + 91, so swapped or
// repeated fragments change the result.
QByteArray bytesOf(int size, char seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(seed + i % 101);
    return out;
}

// The request exactly as the receiver expects it.
QByteArray expectedRequest()
{
    // Built by hand rather than with the codec, so that a mistake in the codec cannot hide in the
    // expectation. The name is exactly 12 characters and replaces 12 zero bytes, which keeps the
    // length at 50.
    QByteArray request(50, '\0');
    request[3] = 0x1A;
    request[15] = 0x0C;
    request.replace(20, 12, "getScreenCap");
    return request;
}

// The pictures a loader delivered, collected in the test's thread.
class PictureLog : public QObject {
public:
    explicit PictureLog(ImageLoader *loader)
    {
        // Passing this as the context puts the lambda in the log's thread: a signal from another
        // thread is queued and runs only while the event loop does. The tests declare the log
        // after its loader, so it is destroyed first and takes the connection with it.
        connect(loader, &ImageLoader::imageLoadSuccess, this, [this](const QByteArray &picture) { pictures << picture; });
    }
    QList<QByteArray> pictures;
};

} // namespace

class TestImageLoader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void byteFunctions();
    void requestDatagramAndPeriod();
    void fragmentSeries_data();
    void fragmentSeries();
    void assemblyIsBoundedByTheAnnouncedSize();
    void twoLoadersKeepTheirOwnState();
    void receiverThatComesLaterIsServed();
    void idleLoaderWaitsInsteadOfSpinning();

private:
    // Created once in initTestCase() and kept for the whole run; tests that need an untouched
    // receiver create their own on another address.
    std::unique_ptr<ReceiverBox> m_box;
};

void TestImageLoader::initTestCase()
{
    corvane::test::initTestApplication();
    m_box = std::make_unique<ReceiverBox>();
    // If the port cannot be bound, Qt Test stops here and runs none of the test functions.
    QVERIFY(m_box->picturePull()->isBound());
}

void TestImageLoader::byteFunctions()
{
    const QByteArray bytes = QByteArray::fromHex("0102030405060708ff");
    // Offset 1 shows that reads need not be aligned; further down, writing at offset 2 must leave
    // the first two bytes zero.
    QCOMPARE(ScreenCapCodec::readBigEndian32(bytes, 1), 0x02030405u);
    QCOMPARE(ScreenCapCodec::readBigEndian64(bytes, 0), Q_UINT64_C(0x0102030405060708));
    QByteArray written(6, '\0');
    ScreenCapCodec::writeBigEndian32(written, 2, 0xA1B2C3D4u);
    QCOMPARE(written, QByteArray::fromHex("0000a1b2c3d4"));
    QVERIFY(ScreenCapCodec::isCompleteJpeg(QByteArray::fromHex("ffd800ffd9")));
    // Ends in d8 d9, so the final byte alone is not enough: the last two must be ff d9. The next
    // case has the right start but ends with the start marker again.
    QVERIFY(!ScreenCapCodec::isCompleteJpeg(QByteArray::fromHex("ffd8d9")));
    QVERIFY(!ScreenCapCodec::isCompleteJpeg(QByteArray::fromHex("ffd800ffd8")));
    QCOMPARE(ScreenCapCodec::request(), expectedRequest());
}

void TestImageLoader::requestDatagramAndPeriod()
{
    BoxPicturePull *box = m_box->picturePull();
    const int before = box->requests().size();
    {
        ImageLoader loader(m_box->address().toString());
        loader.start();
        // Eight requests are needed because the period below is averaged over the seven gaps
        // between them.
        QVERIFY(box->waitForRequests(before + 8, corvane::test::kWaitMs));
        loader.stop();
    }
    const QList<BoxPicturePull::Request> requests = box->requests().mid(before);
    for (const BoxPicturePull::Request &request : requests)
        QCOMPARE(request.bytes, expectedRequest());
    // Every 200 ms, not waiting for answers (none came); the mean over several rounds
    // leaves room for a loaded machine.
    const double meanMs = double(requests.at(7).atMs - requests.at(0).atMs) / 7;
    // At exactly 200 ms the eight requests span 1400 ms and the mean is 200. The lower bound
    // catches a loader that sends too fast, the upper one a loader that stalls.
    QVERIFY2(meanMs >= 180 && meanMs <= 450, qPrintable(QString::number(meanMs)));
    // Stopped: no more requests.
    const int after = box->requests().size();
    // 500 ms spans more than two periods, so a loader still running would add at least two
    // requests. The one allowed below may have been on its way when the loader stopped.
    QTest::qWait(500);
    QVERIFY(box->requests().size() <= after + 1);
}

void TestImageLoader::fragmentSeries_data()
{
    QTest::addColumn<Datagrams>("datagrams");
    QTest::addColumn<QByteArray>("shown"); // empty: nothing shown

    const QByteArray picture = bytesOf(3000, 'a');
    const Datagrams three = BoxPicturePull::fragments(picture, 3);
    QTest::newRow("three in order") << three << picture;
    QTest::newRow("one fragment") << BoxPicturePull::fragments(picture, 1) << picture;
    QTest::newRow("two fragments") << BoxPicturePull::fragments(picture, 2) << picture;
    // The foreign datagram has type 2 but carries index 1, the one expected next, so taking it for
    // part of the series would spoil the picture.
    QTest::newRow("other types in between are ignored")
        << Datagrams { three[0], BoxPicturePull::fragment(2, 5, 1, 2, "xxxxx"), three[1], three[2] } << picture;
    QTest::newRow("a repeated first fragment starts afresh") << Datagrams { three[0], three[0], three[1], three[2] }
                                                             << picture;
    QTest::newRow("gap") << Datagrams { three[0], three[2] } << QByteArray();
    // Fragments are not reordered: index 2 straight after 0 ends the series, and the late index 1
    // cannot revive it.
    QTest::newRow("out of order") << Datagrams { three[0], three[2], three[1] } << QByteArray();
    // 43 bytes is one less than the 44 of the "header only" row, so this fragment is unusable and
    // leaves a gap.
    QTest::newRow("too short a datagram in the middle") << Datagrams { three[0], three[1].left(43), three[2] } << QByteArray();
    // Two halves of 1500 bytes make 3000, one short of the announced 3001; the next row announces
    // 2999, one too few. Both show that the total has to match exactly.
    QTest::newRow("announced size too large")
        << Datagrams { BoxPicturePull::fragment(1, 3001, 0, 1, picture.left(1500)),
                       BoxPicturePull::fragment(1, 3001, 1, 1, picture.mid(1500)) }
        << QByteArray();
    QTest::newRow("announced size too small")
        << Datagrams { BoxPicturePull::fragment(1, 2999, 0, 1, picture.left(1500)),
                       BoxPicturePull::fragment(1, 2999, 1, 1, picture.mid(1500)) }
        << QByteArray();
    QTest::newRow("sizes disagree between fragments")
        << Datagrams { BoxPicturePull::fragment(1, 3000, 0, 1, picture.left(1500)),
                       BoxPicturePull::fragment(1, 3100, 1, 1, picture.mid(1500)) }
        << QByteArray();
    // The stated length is 1001 while 1000 payload bytes follow, so trusting it would read one
    // byte past the datagram.
    QTest::newRow("length beyond the datagram")
        << Datagrams { three[0], BoxPicturePull::fragment(1, 3000, 1, 2, picture.mid(1000, 1000), 1001), three[2] }
        << QByteArray();
    QTest::newRow("negative length")
        << Datagrams { three[0], BoxPicturePull::fragment(1, 3000, 1, 2, picture.mid(1000, 1000), -5), three[2] }
        << QByteArray();
    // The bad index comes after a good start and the proper fragments follow it, yet the series is
    // not picked up again.
    QTest::newRow("negative index") << Datagrams { three[0], BoxPicturePull::fragment(1, 3000, -1, 2, "x"), three[1],
                                                   three[2] }
                                    << QByteArray();
    // 60 bytes leave only 16 after a 44-byte header, far fewer than the fragment's stated length.
    QTest::newRow("truncated final fragment") << Datagrams { three[0], three[1], three[2].left(60) } << QByteArray();
    QTest::newRow("header only") << Datagrams { QByteArray(44, '\0'), three[0].left(20) } << QByteArray();
}

// Each series is followed by a good marker picture: once the marker is shown, whatever the
// series was going to show has been shown.
void TestImageLoader::fragmentSeries()
{
    QFETCH(Datagrams, datagrams);
    QFETCH(QByteArray, shown);
    BoxPicturePull *box = m_box->picturePull();
    const int before = box->requests().size();
    ImageLoader loader(m_box->address().toString());
    PictureLog log(&loader);
    loader.start();
    // A request having arrived shows that the loader is running before the series is sent.
    QVERIFY(box->waitForRequests(before + 1, corvane::test::kWaitMs));

    const QByteArray marker = bytesOf(2000, 'M');
    // Sent in one call so that the marker follows the series directly. This also checks that a
    // broken series does not harm the picture after it.
    box->send(datagrams + BoxPicturePull::fragments(marker, 3));
    QVERIFY(corvane::test::waitUntil([&] { return !log.pictures.isEmpty() && log.pictures.last() == marker; },
                                     corvane::test::kWaitMs));
    // The whole list is compared, so a picture shown twice or one that should have been rejected
    // fails as well.
    const QList<QByteArray> expected = shown.isEmpty() ? QList<QByteArray> { marker } : QList<QByteArray> { shown, marker };
    QCOMPARE(log.pictures, expected);
}

void TestImageLoader::assemblyIsBoundedByTheAnnouncedSize()
{
    PictureAssembly assembly;
    QByteArray picture;
    const auto fragment = [](qint32 size, qint32 index, qint32 last, const QByteArray &payload) {
        ScreenCapCodec::ReplyFragment f;
        f.type = 1;
        f.pictureSize = size;
        f.index = index;
        f.lastIndex = last;
        f.payload = payload;
        return f;
    };
    // Absurd or impossible sizes are refused before anything is collected.
    QVERIFY(!assembly.add(fragment(PictureAssembly::kMaxPictureBytes + 1, 0, 5, "x"), &picture));
    QVERIFY(!assembly.inProgress());
    // Zero bytes announced and zero delivered would match, yet an empty picture is refused.
    QVERIFY(!assembly.add(fragment(0, 0, 0, QByteArray()), &picture));
    QVERIFY(!assembly.add(fragment(-1, 0, 0, "x"), &picture));
    // Announces 2 bytes but already carries 3 in its first fragment.
    QVERIFY(!assembly.add(fragment(2, 0, 3, "xyz"), &picture));
    // A series whose fragments would carry more than announced is dropped at once.
    QVERIFY(!assembly.add(fragment(4, 0, 9, "ab"), &picture));
    QVERIFY(assembly.inProgress());
    // 2 bytes are held and 3 more would make 5, above the announced 4. The series is dropped now,
    // not at its last index of 9.
    QVERIFY(!assembly.add(fragment(4, 1, 9, "cde"), &picture));
    QVERIFY(!assembly.inProgress());
    // Fragments of a series whose start was missed are passed over.
    QVERIFY(!assembly.add(fragment(4, 2, 9, "f"), &picture));
    // Index 0 is also the last index and the 4 bytes match the size, so this single fragment
    // completes a picture even after the failures above.
    QVERIFY(assembly.add(fragment(4, 0, 0, "wxyz"), &picture));
    QCOMPARE(picture, QByteArray("wxyz"));
}

void TestImageLoader::twoLoadersKeepTheirOwnState()
{
    ReceiverBox otherBox(QHostAddress(QStringLiteral("127.0.0.3")));
    BoxPicturePull *first = m_box->picturePull();
    BoxPicturePull *second = otherBox.picturePull();
    const int before = first->requests().size();
    ImageLoader firstLoader(m_box->address().toString());
    ImageLoader secondLoader(otherBox.address().toString());
    PictureLog firstLog(&firstLoader);
    PictureLog secondLog(&secondLoader);
    firstLoader.start();
    secondLoader.start();
    QVERIFY(first->waitForRequests(before + 1, corvane::test::kWaitMs));
    QVERIFY(second->waitForRequests(1, corvane::test::kWaitMs));

    // Interleaved: each fragment 0 of one series would cut the other one short if the
    // two loaders shared their assembly.
    const QByteArray a = bytesOf(2400, 'A');
    const QByteArray b = bytesOf(2700, 'B');
    const Datagrams fa = BoxPicturePull::fragments(a, 3);
    const Datagrams fb = BoxPicturePull::fragments(b, 3);
    // The short waits keep the order a0, b0, a1, b1, a2, b2, so both series are unfinished at the
    // same time.
    for (int i = 0; i < 3; ++i) {
        first->send({ fa[i] });
        QTest::qWait(20);
        second->send({ fb[i] });
        QTest::qWait(20);
    }
    QTRY_COMPARE_WITH_TIMEOUT(firstLog.pictures, QList<QByteArray> { a }, corvane::test::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(secondLog.pictures, QList<QByteArray> { b }, corvane::test::kWaitMs);
}

void TestImageLoader::receiverThatComesLaterIsServed()
{
    ReceiverBox lateBox(QHostAddress(QStringLiteral("127.0.0.4")));
    ImageLoader loader(lateBox.address().toString());
    PictureLog log(&loader);
    loader.start();
    // Requests go to a port nobody listens on yet; the refusals must not end the loop.
    QTest::qWait(700);
    BoxPicturePull *box = lateBox.picturePull();
    QVERIFY(box->isBound());
    const QByteArray picture = bytesOf(1500, 'L');
    box->setAnswer(BoxPicturePull::fragments(picture, 2));
    QVERIFY(box->waitForRequests(2, corvane::test::kWaitMs));
    // The answer is given per request, so a second picture shows that the loader goes on after its
    // first success.
    QVERIFY(corvane::test::waitUntil([&] { return log.pictures.size() >= 2; }, corvane::test::kWaitMs));
    QCOMPARE(log.pictures.first(), picture);
}

void TestImageLoader::idleLoaderWaitsInsteadOfSpinning()
{
    ReceiverBox silentBox(QHostAddress(QStringLiteral("127.0.0.5")));
    QVERIFY(silentBox.picturePull()->isBound());
    ImageLoader loader(silentBox.address().toString());
    loader.start();
    // On POSIX systems this clock counts processor time of the whole process, so the loader's work
    // is included whichever thread does it, while waiting costs nothing.
    const std::clock_t cpuBefore = std::clock();
    QTest::qWait(2000);
    const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    loader.stop();
    // About ten requests are due in two seconds. Asking for five shows that the low processor time
    // does not come from a loader that has stopped working.
    QVERIFY(silentBox.picturePull()->requests().size() >= 5);
    // A loop that polls without waiting burns a whole core for the two seconds.
    QVERIFY2(cpuMs < 600, qPrintable(QString::number(cpuMs)));
}

// No widget is used, so a QCoreApplication is enough; it supplies the event loop that the waits
// need.
QTEST_GUILESS_MAIN(TestImageLoader)
#include "test_image_loader.moc"
