// A large block freed goes back to the system at once, also after larger blocks were freed
// before it: the pictures of a cast are not kept in a heap for the rest of the process.
#include "ProcessMemory.h"

#include <QtTest>

#include <malloc.h>

#include <cstdlib>

namespace {

size_t mappedBytes()
{
    return mallinfo2().hblkhd;
}

} // namespace

class TestProcessMemory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator takes the place of glibc's and ignores its options");
#endif
        corvane::platform::returnLargeBlocksWhenFreed();
    }

    void blockFreedAfterALargerOneGoesBack_data()
    {
        QTest::addColumn<qint64>("largerBytes");
        QTest::addColumn<qint64>("blockBytes");
        QTest::newRow("screen picture after a coder frame") << qint64(14 << 20) << qint64(1920 * 1080 * 4);
        QTest::newRow("coder picture after a screen picture") << qint64(1920 * 1080 * 4) << qint64(1920 * 1080 * 3 / 2);
        QTest::newRow("encode buffer after a coder picture") << qint64(1920 * 1080 * 3 / 2) << qint64(2 << 20);
        QTest::newRow("smallest large block after a screen picture") << qint64(1920 * 1080 * 4) << qint64(128 * 1024);
    }

    void blockFreedAfterALargerOneGoesBack()
    {
        QFETCH(qint64, largerBytes);
        QFETCH(qint64, blockBytes);
        // Stored through volatile pointers, so that the compiler keeps every allocation.
        void *volatile larger = std::malloc(size_t(largerBytes));
        QVERIFY(larger);
        std::free(larger);

        const size_t before = mappedBytes();
        void *volatile block = std::malloc(size_t(blockBytes));
        QVERIFY(block);
        const size_t whileHeld = mappedBytes();
        std::free(block);
        QVERIFY2(whileHeld >= before + size_t(blockBytes),
                 qPrintable(QStringLiteral("mapped %1 -> %2 bytes").arg(before).arg(whileHeld)));
        QCOMPARE(mappedBytes(), before);
    }
};

QTEST_APPLESS_MAIN(TestProcessMemory)
#include "test_process_memory.moc"
