#include "AcceptingBox.h"
#include "BoxControlSession.h"
#include "BoxMirrorData.h"
#include "MirrorPacketHeader.h"
#include "ProcessProbe.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "TestPictures.h"
#include "X11TestScreen.h"
#include "desktop_rtsp.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QByteArray kBoxAddress = "127.0.0.2";

QList<int> statuses(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

} // namespace

// A mirroring run whose receiver box goes away or stops talking: the run ends or can be
// stopped within its own time limits, and leaves no thread behind.
class TestFaultCastBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_screen.isOpen());
        m_screen.showOnRoot(knownPicture(640, 480));
        qRegisterMetaType<QString *>("QString*");
    }

    void boxVanishesMidCast()
    {
        const int threadsBefore = processprobe::threadCount();
        auto box = std::make_unique<ReceiverBox>(QHostAddress(QString::fromLatin1(kBoxAddress)));
        scriptAcceptingBox(*box);
        BoxMirrorData *data = box->mirrorData();
        box->reverseInput();
        {
            desktop_rtsp session(kBoxAddress.constData(), 0, true);
            QSignalSpy status(&session, &desktop_rtsp::notifyStatus);
            session.startRTSP();
            QTRY_VERIFY_WITH_TIMEOUT(status.count() >= 1, 15000);
            QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, 4, 10000));
            box.reset(); // every connection of the box closes at once
            QTRY_COMPARE_WITH_TIMEOUT(statuses(status), (QList<int> { 0, 259 }), 10000);
            QElapsedTimer stopping;
            stopping.start();
            session.stopRTSP();
            QVERIFY2(stopping.elapsed() < 3000, qPrintable(QString::number(stopping.elapsed())));
            QTest::qWait(200);
            QCOMPARE(statuses(status), (QList<int> { 0, 259 }));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(processprobe::threadCount() == threadsBefore,
                                  qPrintable(processprobe::threadNames().join(QLatin1Char(' '))), 5000);
    }

    // The box takes the connections and then says nothing and reads nothing more. The
    // stop comes while the run waits for the SETUP replies, or while the video stream is
    // stuck behind a full connection.
    void silentBoxIsLeftInTime_data()
    {
        QTest::addColumn<int>("stopAfterMs");
        QTest::addColumn<int>("stopWithinMs");
        // Two SETUP replies of 2 s each, then a video piece of up to 3 s.
        QTest::newRow("while negotiating") << 1000 << 8000;
        // A video piece of up to 3 s and a keep-alive of 1 s.
        QTest::newRow("while the stream is stuck") << 7000 << 4500;
    }
    void silentBoxIsLeftInTime()
    {
        QFETCH(int, stopAfterMs);
        QFETCH(int, stopWithinMs);
        const int threadsBefore = processprobe::threadCount();
        ReceiverBox box(QHostAddress(QString::fromLatin1(kBoxAddress)));
        scriptAcceptingBox(box);
        box.controlSession()->setSilent(true);
        box.mirrorData()->setStalled(true);
        {
            desktop_rtsp session(kBoxAddress.constData(), 0, true);
            QSignalSpy status(&session, &desktop_rtsp::notifyStatus);
            QElapsedTimer starting;
            starting.start();
            session.startRTSP();
            QVERIFY(starting.elapsed() < 1000);
            QTest::qWait(stopAfterMs);
            QElapsedTimer stopping;
            stopping.start();
            session.stopRTSP();
            QVERIFY2(stopping.elapsed() < stopWithinMs, qPrintable(QString::number(stopping.elapsed())));
            QVERIFY(!statuses(status).contains(259));
        }
        QTRY_COMPARE_WITH_TIMEOUT(processprobe::threadCount(), threadsBefore, 5000);
    }

private:
    X11TestScreen m_screen;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestFaultCastBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fault_cast_box.moc"
