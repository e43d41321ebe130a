#include "DesktopGeometry.h"
#include "ScreenDuplicator.h"
#include "SecureDesktopPicture.h"
#include "TestEnv.h"
#include "TestPictures.h"
#include "X11TestScreen.h"
#include "desktop_dccapture.h"
#include "desktop_dxgicapture.h"

#include <QElapsedTimer>
#include <QSharedMemory>
#include <QtTest>

#include <cstring>

namespace {

// Colour bytes of a grabbed block against a picture; the fourth byte is not looked at.
int differingPixels(const unsigned char *pixels, const QImage &picture)
{
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *expected = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const auto *actual = reinterpret_cast<const quint32 *>(pixels) + y * picture.width();
        for (int x = 0; x < picture.width(); ++x)
            differing += (actual[x] & 0xFFFFFF) != (expected[x] & 0xFFFFFF) ? 1 : 0;
    }
    return differing;
}

QByteArray withLeadingCount(qint32 count, const QByteArray &payload)
{
    return QByteArray(reinterpret_cast<const char *>(&count), sizeof count) + payload;
}

} // namespace

class TestScreenGrabbers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_screen.isOpen());
        m_shown = knownPicture(320, 240);
        m_screen.showOnRoot(m_shown);
        m_screen.movePointer(QPoint(319, 239));
    }

    void plainCopyOfTheDesktop()
    {
        desktop_dccapture grabber(0);
        grabber.setDrawCursor(false);
        QCOMPARE(grabber.bufferSize(), 320 * 240 * 4);
        const unsigned char *pixels = grabber.grab();
        QVERIFY(pixels);
        QCOMPARE(differingPixels(pixels, m_shown), 0);
    }

    // A window captured by itself; a grabber built for its old size copies only what fits.
    void plainCopyOfAWindow()
    {
        const QImage picture = knownPicture(120, 80).mirrored(true, true);
        const unsigned long window = m_screen.showWindow(picture);
        desktop_dccapture grabber(window);
        QCOMPARE(grabber.bufferSize(), 120 * 80 * 4);
        QVERIFY(grabber.grab());
        QCOMPARE(differingPixels(grabber.buffer(), picture), 0);
        m_screen.replaceWindowPicture(window, knownPicture(200, 150));
        QVERIFY(grabber.grab());
        QCOMPARE(grabber.bufferSize(), 120 * 80 * 4);
        m_screen.closeWindow(window);
    }

    // The first picture of a new duplication grabber is held back; a quiet screen hands
    // the same picture out again after the quiet interval; the pointer is blended in.
    void duplication()
    {
        desktop_dxgicapture grabber(0);
        grabber.setDrawCursor(false);
        QVERIFY(!grabber.grab());
        QCOMPARE(grabber.bufferSize(), 320 * 240 * 4);
        QCOMPARE(differingPixels(grabber.buffer(), m_shown), 0);
        QElapsedTimer quiet;
        quiet.start();
        const unsigned char *again = grabber.grab();
        QCOMPARE(again, grabber.buffer());
        QVERIFY(quiet.elapsed() >= 150);
        QCOMPARE(differingPixels(again, m_shown), 0);

        grabber.setDrawCursor(true);
        m_screen.movePointer(QPoint(100, 100));
        const unsigned char *withPointer = grabber.grab();
        QVERIFY(withPointer);
        const int differing = differingPixels(withPointer, m_shown);
        QVERIFY2(differing > 10 && differing < 2000, qPrintable(QString::number(differing)));
        m_screen.movePointer(QPoint(319, 239));
    }

    // A monitor added to the layout and taken away again while a duplicator and this
    // thread's geometry queries live on: both follow the server's layout changes.
    void screenLayoutChange()
    {
        using corvane::platform::ScreenDuplicator;
        using corvane::platform::screenGeometries;
        const auto duplicator = corvane::platform::createScreenDuplicator();
        QVERIFY(duplicator);
        duplicator->setMode(ScreenDuplicator::AllScreens);
        const auto allScreens = [&duplicator] {
            QRect rect;
            return duplicator->getOutputRect(&rect) == 0 ? rect : QRect(-1, -1, 1, 1);
        };
        const QRect screen(0, 0, 320, 240);
        QCOMPARE(allScreens(), screen);
        QCOMPARE(screenGeometries(), QList<QRect>({screen}));

        const QRect added(320, 0, 160, 120);
        QVERIFY(m_screen.addMonitor("GRABBERTEST", added));
        QTRY_COMPARE_WITH_TIMEOUT(allScreens(), screen | added, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(screenGeometries().size(), 2, 10000);
        QVERIFY(screenGeometries().contains(added));

        m_screen.removeMonitor("GRABBERTEST");
        QTRY_COMPARE_WITH_TIMEOUT(allScreens(), screen, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(screenGeometries(), QList<QRect>({screen}), 10000);
    }

    // The engine's own block is read in place, here for a main screen away from the origin. A layout that no longer fits the block leaves it as it was; a block of the new
    // size is read at once, changed screen or not.
    void duplicationIntoItsOwnBlock()
    {
        using corvane::platform::ScreenDuplicator;
        const auto engine = corvane::platform::createScreenDuplicator();
        QVERIFY(engine);
        engine->setMode(ScreenDuplicator::PrimaryScreen);
        engine->setDrawCursor(false);
        const auto output = [&engine] {
            QRect rect;
            return engine->getOutputRect(&rect) == 0 ? rect : QRect(-1, -1, 1, 1);
        };
        const QRect first(160, 120, 160, 120);
        QVERIFY(m_screen.addMonitor("BLOCKTEST1", first, true));
        QTRY_COMPARE_WITH_TIMEOUT(output(), first, 10000);
        unsigned char *block = engine->frameBuffer(first.size());
        QCOMPARE(engine->captureFrame(block, first), 0);
        QCOMPARE(differingPixels(block, m_shown.copy(first)), 0);

        const QRect second(0, 0, 200, 100);
        m_screen.removeMonitor("BLOCKTEST1");
        QVERIFY(m_screen.addMonitor("BLOCKTEST2", second, true));
        QTRY_COMPARE_WITH_TIMEOUT(output(), second, 10000);
        const size_t firstBytes = size_t(first.width() * first.height() * 4);
        std::memset(block, 0x5a, firstBytes);
        QCOMPARE(engine->captureFrame(block, first), ScreenDuplicator::kWaitTimeout);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), int(firstBytes)), QByteArray(int(firstBytes), 0x5a));

        unsigned char *resized = engine->frameBuffer(second.size());
        QCOMPARE(engine->captureFrame(resized, second), 0);
        QCOMPARE(differingPixels(resized, m_shown.copy(second)), 0);
        m_screen.removeMonitor("BLOCKTEST2");
        QTRY_COMPARE_WITH_TIMEOUT(output(), QRect(0, 0, 320, 240), 10000);
    }

    // The stand-in picture of the secure desktop is used only when its count matches the
    // capture size and lies inside the segment.
    void secureDesktopPicture_data()
    {
        QTest::addColumn<QByteArray>("segment");
        QTest::addColumn<int>("expectedBytes");
        QTest::addColumn<bool>("used");
        const QByteArray pixels(64, '\x5a');
        QTest::newRow("matching") << withLeadingCount(64, pixels) << 64 << true;
        QTest::newRow("other size") << withLeadingCount(32, pixels) << 64 << false;
        QTest::newRow("count past the segment") << withLeadingCount(64, pixels.left(16)) << 64 << false;
        QTest::newRow("too short for a count") << QByteArray(2, '\0') << 64 << false;
    }
    void secureDesktopPicture()
    {
        QFETCH(QByteArray, segment);
        QFETCH(int, expectedBytes);
        QFETCH(bool, used);
        QSharedMemory flag(QStringLiteral("plovex_desktop_uac_visible"));
        QVERIFY(flag.create(4));
        const qint32 shown = 1;
        std::memcpy(flag.data(), &shown, sizeof shown);
        QSharedMemory picture(QStringLiteral("plovex_desktop_uac"));
        QVERIFY(picture.create(segment.size()));
        std::memcpy(picture.data(), segment.constData(), size_t(segment.size()));

        SecureDesktopPicture reader;
        QVERIFY(reader.isShown());
        const unsigned char *pixels = reader.lockPicture(expectedBytes);
        QCOMPARE(pixels != nullptr, used);
        if (pixels)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(pixels), expectedBytes), segment.mid(4));
        reader.release();
    }

private:
    X11TestScreen m_screen;
    QImage m_shown;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestScreenGrabbers test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_grabbers.moc"
