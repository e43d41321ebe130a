/*
 * Follows remote input from raw bytes to injected events, one stage at a time: decoding and
 * splitting the 8-byte messages, mapping positions, looking up mouse and key actions, and last the
 * handler that joins them. The handler writes to a RecordingInjector, so results are compared as
 * lists of text and no display is touched. Most tests are tables whose rows spell messages in hex:
 * type, action, then two bytes each for x, y and wheel. A callback records when the handler pauses
 * and resumes the cursor.
 */
#include "RecordingInjector.h"
#include "RemoteInputHandler.h"
#include "RemoteInputMapping.h"
#include "RemoteInputMessage.h"
#include "TestEnv.h"

#include <QtTest>

namespace {

// decode() gets a bare pointer and no length, so the hex must spell a full message of 16 digits.
RemoteInputMessage message(const QByteArray &hex)
{
    return RemoteInputMessage::decode(QByteArray::fromHex(hex).constData());
}

} // namespace

class TestRemoteInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    // In the first row 03c0 is x = 960, 021c is y = 540 and 0003 the wheel. Type 6 swaps the bytes
    // of these three, so c003 is 960 too. The key value is the last four bytes in big-endian order
    // for either type, which is why it reads 0x1c020300 in the second row.
    void decodesByType_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<uint>("key");
        QTest::newRow("mouse big-endian") << QByteArray("050503c0021c0003") << 960 << 540 << 3 << 0x021c0003u;
        QTest::newRow("mouse little-endian") << QByteArray("0602c0031c020300") << 960 << 540 << 3 << 0x1c020300u;
        QTest::newRow("keysym") << QByteArray("040100000000ff51") << 0 << 0 << 0xff51 << 0xff51u;
    }
    void decodesByType()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, wheel);
        QFETCH(uint, key);
        const RemoteInputMessage m = message(hex);
        QCOMPARE(int(m.x), x);
        QCOMPARE(int(m.y), y);
        QCOMPARE(int(m.wheel), wheel);
        QCOMPARE(m.keyValue, key);
        QCOMPARE(m.raw, QByteArray::fromHex(hex));
    }

    void takesOnlyWholeMessages()
    {
        // One message of 8 bytes and 5 bytes of the next. The taken bytes leave the buffer and the
        // rest stays: 5 + 2 = 7 is still too short, and the eighth byte completes key 0x41.
        QByteArray buffer = QByteArray::fromHex("0400000000000041" "0401000000");
        QCOMPARE(takeRemoteInputMessages(buffer).size(), size_t(1));
        QCOMPARE(buffer.size(), 5);
        buffer.append(QByteArray::fromHex("0000"));
        QVERIFY(takeRemoteInputMessages(buffer).empty());
        buffer.append(QByteArray::fromHex("41"));
        QCOMPARE(takeRemoteInputMessages(buffer).front().keyValue, 0x41u);
        QVERIFY(buffer.isEmpty());
    }

    // Positions come in a 1920 x 1080 space and are scaled to the screen: 960 * 1280 / 1920 = 640.
    // On 2880 pixels, 1 becomes 1.5 and is rounded to 2. An empty rectangle means no virtual
    // monitor; otherwise its size replaces the screen's and its corner is added, so x = 960 gives
    // 640 + 1920 = 2560.
    void mapsPositions_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("virtualMonitor");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("720p centre") << 960 << 540 << QSize(1280, 720) << QRect() << QPoint(640, 360);
        QTest::newRow("1080p corner") << 1919 << 1079 << QSize(1920, 1080) << QRect() << QPoint(1919, 1079);
        QTest::newRow("rounds half up") << 1 << 1 << QSize(2880, 1620) << QRect() << QPoint(2, 2);
        QTest::newRow("extended screen") << 960 << 540 << QSize(1920, 1080) << QRect(1920, 0, 1280, 720)
                                         << QPoint(2560, 360);
    }
    void mapsPositions()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QSize, screen);
        QFETCH(QRect, virtualMonitor);
        QFETCH(QPoint, expected);
        QCOMPARE(mapRemotePosition(quint16(x), quint16(y), screen, virtualMonitor), expected);
    }

    // Actions are whole values, not sets of bits: 5/7 does nothing although 1, 2 and 4 each have a
    // meaning. The two types differ as well: 16 turns the wheel back in type 5 and forward in type
    // 6.
    void mouseTables_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("wheelData");
        using F = MouseEvent;
        QTest::newRow("5/0 move+left up") << 5 << 0 << int(F::Move | F::LeftUp) << 0;
        QTest::newRow("5/1 left down") << 5 << 1 << int(F::LeftDown) << 0;
        QTest::newRow("5/2 middle click") << 5 << 2 << int(F::MiddleDown | F::MiddleUp) << 0;
        QTest::newRow("5/4 right click") << 5 << 4 << int(F::RightDown | F::RightUp) << 0;
        QTest::newRow("5/5 left click") << 5 << 5 << int(F::LeftDown | F::LeftUp) << 0;
        QTest::newRow("5/8 wheel") << 5 << 8 << int(F::Wheel) << 75;
        QTest::newRow("5/16 wheel back") << 5 << 16 << int(F::Wheel) << -75;
        QTest::newRow("5/7 nothing") << 5 << 7 << 0 << 0;
        QTest::newRow("6/0 move+left down") << 6 << 0 << int(F::Move | F::LeftDown) << 0;
        QTest::newRow("6/3 wheel back") << 6 << 3 << int(F::Move | F::Wheel) << -3;
        QTest::newRow("6/8 right up") << 6 << 8 << int(F::Move | F::RightUp) << 0;
        QTest::newRow("6/16 wheel") << 6 << 16 << int(F::Move | F::Wheel) << 3;
        QTest::newRow("2/0 not a mouse") << 2 << 0 << 0 << 0;
    }
    void mouseTables()
    {
        QFETCH(int, type);
        QFETCH(int, action);
        QFETCH(int, flags);
        QFETCH(int, wheelData);
        // The wheel amount is 3 in every row. Type 5 multiplies it by 25, giving 75 or -75, while
        // type 6 passes it on as 3 or -3.
        const MouseEvent event = mouseEventFor(quint8(type), quint8(action), 3);
        QCOMPARE(event.flags, flags);
        QCOMPARE(event.wheelData, wheelData);
    }

    // Codes of virtual keys are shifted up by 4095, so 4095 + 0x41 = 4160 stands for A and gives
    // the lower-case keysym 0x61. Lower codes are scan codes: 129 - 128 = 1, and X11 keycodes lie
    // 8 above that, hence 9. Zero in both results means that there is nothing to inject.
    void keys_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<int>("keycode");
        QTest::newRow("virtual key A") << 4095u + 0x41 << 0x61u << 0;
        QTest::newRow("virtual key Return") << 4095u + 0x0D << 0xff0du << 0;
        QTest::newRow("virtual key F5") << 4095u + 0x74 << 0xffc2u << 0;
        QTest::newRow("scan code of Esc") << 129u << 0u << 9;
        QTest::newRow("scan code 158 has no key") << 30u << 0u << 0;
    }
    void keys()
    {
        QFETCH(uint, code);
        QFETCH(uint, keysym);
        QFETCH(int, keycode);
        const KeyCodeTarget target = keyCodeTarget(code);
        QCOMPARE(target.keysym, keysym);
        QCOMPARE(target.x11Keycode, keycode);
    }

    void keysymTable()
    {
        QVERIFY(isInjectableKeysym('A'));
        QVERIFY(isInjectableKeysym(0xe9));
        QVERIFY(isInjectableKeysym(0xff51));
        QVERIFY(findKeysym(0xff51)->extended);
        QCOMPARE(int(findKeysym(0xffd5)->virtualKey), 0x87); // F24
        QVERIFY(!isInjectableKeysym(0x7f));
        // 0x1000041 is the Unicode spelling of the keysym for A; the table takes just the plain
        // one, 0x41.
        QVERIFY(!isInjectableKeysym(0x1000041));
    }

    void handlesMessages_data()
    {
        QTest::addColumn<QList<QByteArray>>("messages");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("cursorPauses");
        // 0x64 is 100, and 100 * 1280 / 1920 = 66.7 gives 67. The move to (400, 110) becomes 266.7
        // and 73.3, so 267,73.
        QTest::newRow("touch down, move, up")
            << QList<QByteArray> { "0200006400640000", "02040190006e0000", "0201000000000000" }
            << QStringList { "move 67,67", "left down", "move 267,73", "left up" } << QStringList();
        // Here 0201 brings no "left up" as it did in the row above, because 0202 came before it;
        // the button is still down when the row ends.
        QTest::newRow("second finger up only clears its flag")
            << QList<QByteArray> { "0200006400640000", "0202012c012c0000", "0201000000000000", "0204012c012c0000" }
            << QStringList { "move 67,67", "left down", "move 200,200" } << QStringList();
        // The click itself carries no move, so the message before it has to bring the pointer into
        // place.
        QTest::newRow("click at the mapped position")
            << QList<QByteArray> { "050303c0021c0000", "050503c0021c0000" }
            << QStringList { "move 640,360", "left down", "left up" } << QStringList { "paused", "resumed" };
        // One message is worth 75, short of the usual 120 for a notch. The second brings the sum
        // to 150, which makes one notch.
        QTest::newRow("wheel turns in whole notches")
            << QList<QByteArray> { "0508000000000003", "0508000000000003" } << QStringList { "wheel 1" }
            << QStringList();
        QTest::newRow("little-endian drag pauses the cursor")
            << QList<QByteArray> { "0600c0031c020000", "0601c0031c020000" }
            << QStringList { "move 640,360", "left down", "move 640,360", "left up" }
            << QStringList { "paused", "resumed" };
        // Five messages give four events, as keysym 0x1234 cannot be injected and is dropped. In
        // the last one 0x1040 is 4160, the virtual key A from keys_data().
        QTest::newRow("keys") << QList<QByteArray> { "0401000000000041", "040000000000ff51", "0401000000001234",
                                                     "03000000000000e9", "0701000000001040" }
                              << QStringList { "keysym 41 down", "keysym ff51 up", "unicode e9", "keysym 61 down" }
                              << QStringList();
    }
    void handlesMessages()
    {
        QFETCH(QList<QByteArray>, messages);
        QFETCH(QStringList, events);
        QFETCH(QStringList, cursorPauses);
        RecordingInjector injector(QSize(1280, 720));
        QStringList pauses;
        RemoteInputHandler handler(&injector, [&](bool paused) { pauses << (paused ? "paused" : "resumed"); });
        for (const QByteArray &hex : messages) {
            const RemoteInputMessage m = message(hex);
            switch (m.type) {
            case 2: handler.handleTouchMessage(m, QRect()); break;
            case 3: handler.handleUnicodeMessage(m); break;
            case 4: handler.handleKeysymMessage(m); break;
            case 7: handler.sendKeyCode(m); break;
            // Types without a case of their own go to the mouse handler, so a new kind of message
            // in the table needs its own case here.
            default: handler.handleMouseMessage(m, QRect()); break;
            }
        }
        QCOMPARE(injector.events, events);
        QCOMPARE(pauses, cursorPauses);
    }

    // The older mouse message and the one-way key codes share the main injection paths.
    void otherEntryPoints_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("cursorPauses");
        // In the older message action 0 presses and 1 releases, the reverse of type 5 in
        // mouseTables_data(), and both move the pointer first. A lone press leaves the cursor
        // paused until a release comes.
        QTest::newRow("legacy down") << "legacy" << QByteArray("050003c0021c0000")
                                     << QStringList { "move 640,360", "left down" } << QStringList { "paused" };
        QTest::newRow("legacy up") << "legacy" << QByteArray("0501000000000000")
                                   << QStringList { "move 0,0", "left up" } << QStringList { "resumed" };
        QTest::newRow("legacy move") << "legacy" << QByteArray("0504077f04370000") << QStringList { "move 1279,719" }
                                     << QStringList();
        // For type 6 decode() would read x as 0xc003, far off the screen; 640,360 comes out only
        // if the bytes are taken in big-endian order.
        QTest::newRow("legacy reads big-endian on a type-6 message")
            << "legacy" << QByteArray("060403c0021c0000") << QStringList { "move 640,360" } << QStringList();
        QTest::newRow("legacy ignores other actions")
            << "legacy" << QByteArray("050503c0021c0000") << QStringList() << QStringList();
        // The two one-way calls get the key value alone, so the type and action bytes in these
        // rows have no effect.
        QTest::newRow("virtual key down only") << "keyDown" << QByteArray("0000000000001040")
                                               << QStringList { "keysym 61 down" } << QStringList();
        QTest::newRow("virtual key up only") << "keyUp" << QByteArray("0001000000001040")
                                             << QStringList { "keysym 61 up" } << QStringList();
        QTest::newRow("scan code up only") << "keyUp" << QByteArray("0701000000000081")
                                           << QStringList { "keycode 9 up" } << QStringList();
    }
    void otherEntryPoints()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, hex);
        QFETCH(QStringList, events);
        QFETCH(QStringList, cursorPauses);
        RecordingInjector injector(QSize(1280, 720));
        QStringList pauses;
        RemoteInputHandler handler(&injector, [&](bool paused) { pauses << (paused ? "paused" : "resumed"); });
        const RemoteInputMessage m = message(hex);
        if (call == "legacy")
            handler.handleMouseMessageLegacy(m, QRect());
        else if (call == "keyDown")
            handler.sendKeyCodeDown(m.keyValue);
        else
            handler.sendKeyCodeUp(m.keyValue);
        QCOMPARE(injector.events, events);
        QCOMPARE(pauses, cursorPauses);
    }
};

QTEST_GUILESS_MAIN(TestRemoteInput)
#include "test_remote_input.moc"
