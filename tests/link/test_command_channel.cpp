/*
 * Checks the exact bytes of the command messages and the rules around them: pointer scaling, move
 * throttling and the reading of password answers. No socket or receiver takes part; the functions
 * are called directly and their results compared. Three of the tests are data driven: a _data slot
 * fills a table and Qt Test runs the slot of the same name once per row. The two slots are joined
 * by column name and type, so a change to a column must be made in both.
 */
#include "CommandChannel.h"
#include "CommandChannelClient.h"
#include "MoveThrottle.h"
#include "TestEnv.h"

#include <QtTest>

using namespace CommandChannel;

class TestCommandChannel : public QObject {
    Q_OBJECT
private slots:
    // Framing differs by message, which is why whole byte strings are compared. A key event ends
    // with an empty line while a menu key event ends after one line break, and touch messages
    // write the point as {x,y} where paint messages put action, x and y on one line. In both
    // families the action is 0 for press, 2 for move and 1 for release.
    void messages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("expected");
        // The negative y shows that the builders pass a point outside the screen through unchanged
        // instead of clamping it.
        const QPoint p(640, -3);
        QTest::newRow("clear") << clearDraw() << QByteArray("CLEAR\r\ntrue\r\n\r\n");
        QTest::newRow("key") << keyEvent(67) << QByteArray("KEYEVENT\r\n67\r\n\r\n");
        QTest::newRow("menu key") << menuKeyEvent(3) << QByteArray("KEYEVENT\r\n3\r\n");
        QTest::newRow("touch press") << touchPress(p) << QByteArray("MIRRORTOUCHEVENT\r\n0\r\n{640,-3}\r\n");
        QTest::newRow("touch move") << touchMove(p) << QByteArray("MIRRORTOUCHEVENT\r\n2\r\n{640,-3}\r\n");
        QTest::newRow("touch release") << touchRelease(p) << QByteArray("MIRRORTOUCHEVENT\r\n1\r\n{640,-3}\r\n");
        // A long press is two messages in one byte array: the switch message with its empty line,
        // then the press with the point.
        QTest::newRow("long press") << longPress(p)
                                    << QByteArray("SWICHEVENT\r\n1\r\n\r\nTOUCHLOGNPRESS\r\n{640,-3}\r\n");
        QTest::newRow("paint press") << paintPress(p) << QByteArray("PAINT_MSG\r\n0 640 -3\r\n\r\n");
        QTest::newRow("paint move") << paintMove(p) << QByteArray("PAINT_MSG\r\n2 640 -3\r\n\r\n");
        QTest::newRow("paint release") << paintRelease(p) << QByteArray("PAINT_MSG\r\n1 640 -3\r\n\r\n");
        // The number before the text counts UTF-16 units, not bytes: this word is 5 units but 6
        // bytes in UTF-8.
        QTest::newRow("content accented") << inputContent(QString::fromUtf8("caf\xc3\xa9s"))
                                          << QByteArray("CONTENT\r\n1\r\n5 caf\xc3\xa9s\r\n\r\n");
        // One emoji is a surrogate pair in UTF-16, so the count is 2 although the text is one
        // character and 4 bytes.
        QTest::newRow("content emoji") << inputContent(QString::fromUtf8("\xf0\x9f\x98\x80"))
                                       << QByteArray("CONTENT\r\n1\r\n2 \xf0\x9f\x98\x80\r\n\r\n");
        // The NUL is dropped before the count is taken: 5 units go in, 4 are announced and sent.
        QTest::newRow("content with NUL") << inputContent(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"))
                                          << QByteArray("CONTENT\r\n1\r\n4 abcd\r\n\r\n");
        QTest::newRow("tv start") << startTvMirror() << QByteArray("TVMirrorStart\r\n0\r\n");
        QTest::newRow("tv stop") << stopTvMirror() << QByteArray("TVMirrorStop\r\n0\r\n");
        QTest::newRow("draw on") << drawEnabled(true) << QByteArray("DRAW\r\n1\r\n\r\n");
        QTest::newRow("draw off") << drawEnabled(false) << QByteArray("DRAW\r\n0\r\n\r\n");
        // The colour is sent as a signed decimal 32-bit ARGB value, so an opaque colour is
        // negative: 0xFF000000 is 4278190080, less 4294967296 gives -16777216.
        QTest::newRow("pen opaque black") << penStyle(int(0xFF000000u), 4) << QByteArray("PEN_STYLE\r\n-16777216\r\n4\r\n\r\n");
        QTest::newRow("pen opaque red") << penStyle(int(0xFFFF0000u), 2) << QByteArray("PEN_STYLE\r\n-65536\r\n2\r\n\r\n");
        QTest::newRow("pen transparent") << penStyle(0, 1) << QByteArray("PEN_STYLE\r\n0\r\n1\r\n\r\n");
        QTest::newRow("password config") << passwordConfigQuery() << QByteArray("GETPASSWORDCONFIG\r\nplovex\r\n\r\n");
        QTest::newRow("server info") << serverInfoQuery() << QByteArray("getServerInfo\r\n1\r\n\r\n");
        QTest::newRow("check") << checkPassword(QStringLiteral("abcdefgh"))
                               << QByteArray("CHECKPASSWORD\r\nabcdefgh\r\n\r\n");
        // Unlike content text, the name is not sent as UTF-8: the last character, three bytes in
        // UTF-8, goes out as a single question mark.
        QTest::newRow("probe") << olderReceiverProbe(QString::fromUtf8("PC \xe4\xb8\xad"))
                               << QByteArray("CHECKPASSWORD\r\nPC ?\r\n");
        // Line breaks separate the fields of a message, so they are removed from the name; left
        // in, the rest of this name would read as a DRAW message.
        QTest::newRow("probe name with line breaks") << olderReceiverProbe(QStringLiteral("PC\r\nDRAW\r\n1"))
                                                     << QByteArray("CHECKPASSWORD\r\nPCDRAW1\r\n");
        QTest::newRow("announcement") << fileServerAnnouncement(8080) << QByteArray("auth\r\ntest 8080 Plovex \r\n\r\n");
        QTest::newRow("open file") << openFile(QStringLiteral("a.pdf"), QStringLiteral("3"))
                                   << QByteArray("Openfile\r\nOpen /a.pdf 3 \r\n");
        QTest::newRow("bye") << sayByebye(QStringLiteral("Desk")) << QByteArray("sayByebye\r\nDesk\r\n2\r\n\r\n");
        QTest::newRow("bye name with line breaks") << sayByebye(QStringLiteral("De\nsk\r"))
                                                   << QByteArray("sayByebye\r\nDesk\r\n2\r\n\r\n");
    }
    void messages()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, expected);
        QCOMPARE(message, expected);
    }

    // Positions in the view are mapped to a 1280 by 720 screen, for example 320 * 1280 / 640 =
    // 640. The rows fix both the rounding of the position and the truncation of the scaled value.
    void points_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("centre") << QSize(640, 360) << QPointF(320, 180) << QPoint(640, 360);
        // The view has the size of the screen, so just the rounding shows: 639.5 becomes 640 and
        // 0.4 becomes 0.
        QTest::newRow("halves upward") << QSize(1280, 720) << QPointF(639.5, 0.4) << QPoint(640, 0);
        QTest::newRow("minus half to zero") << QSize(1280, 720) << QPointF(-0.5, -0.5) << QPoint(0, 0);
        // 799 * 1280 / 800 is 1278.4, so the last column of a narrower view does not reach 1279.
        QTest::newRow("right edge") << QSize(800, 600) << QPointF(799, 0) << QPoint(1278, 0);
        QTest::newRow("truncates") << QSize(1000, 720) << QPointF(1, 1) << QPoint(1, 1);
        // -1 * 1280 / 1000 is -1.28, which gives -1; rounding down would give -2.
        QTest::newRow("negative truncates toward zero") << QSize(1000, 720) << QPointF(-1, -1) << QPoint(-1, -1);
        // An empty view gives the same result as a view of 1 by 1: 1 * 1280 / 1 and 1 * 720 / 1.
        QTest::newRow("empty view does not divide by zero") << QSize(0, 0) << QPointF(1, 1) << QPoint(1280, 720);
    }
    void points()
    {
        QFETCH(QSize, view);
        QFETCH(QPointF, position);
        QFETCH(QPoint, expected);
        QCOMPARE(scaledPoint(view, position), expected);
    }

    void moveThrottle()
    {
        MoveThrottle throttle;
        QVERIFY(!throttle.admit(1000)); // the first move only starts the clock
        // A refused move must not restart the clock: if 1015 did, the move at 1016 would be 1 ms
        // after it and be refused too.
        QVERIFY(!throttle.admit(1015));
        QVERIFY(throttle.admit(1016));
        QVERIFY(!throttle.admit(1026)); // 10 ms after a sent move
        QVERIFY(throttle.admit(1032)); // 16 ms after it
        QVERIFY(throttle.admit(5)); // the unsigned difference survives a wrapped clock
    }

    // A password or code passes when the answer, read up to its first NUL, says "success".
    void passwordAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("success") << QByteArray("success") << true;
        QTest::newRow("inside other text") << QByteArray("check success\r\n") << true;
        QTest::newRow("capital") << QByteArray("Success") << false;
        QTest::newRow("refused") << QByteArray("check failed") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The length is given because the constructor would otherwise stop at the NUL, and the row
        // would no longer test what follows it.
        QTest::newRow("after a NUL") << QByteArray("no\0success", 10) << false;
        QTest::newRow("before a NUL") << QByteArray("success\0junk", 12) << true;
    }
    void passwordAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, accepted);
        QCOMPARE(CommandChannelClient::isAccepted(answer), accepted);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    TestCommandChannel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_command_channel.moc"
