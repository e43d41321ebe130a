/*
 * Checks the text layer of the messenger link without a connection. Outgoing messages are built by
 * the codec and ended by toLine. Incoming bytes go through LineAssembler, which cuts at line
 * feeds, or MessengerReader, which also hands out complete objects that came without one;
 * decodeLine then turns a line into fields. Both collectors keep an unfinished tail between calls,
 * so the order of the reads in a test matters.
 */
#include "LineAssembler.h"
#include "MessengerCodec.h"
#include "MessengerReader.h"
#include "TestEnv.h"

#include <QtTest>

using namespace MessengerCodec;

class TestMessengerCodec : public QObject {
    Q_OBJECT
private slots:
    void wireForm_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("heartbeat") << heartbeat(12) << QByteArray("{    \"heartbeat\": 12}\n");
        // Quotes and the line feed inside the name are escaped. A raw line feed would split the
        // message in two on the wire.
        QTest::newRow("client info") << clientInfo(QStringLiteral("Desk \"A\"\n"))
                                     << QByteArray("{    \"clientName\": \"Desk \\\"A\\\"\\n\",    \"clientType\": 0,"
                                                   "    \"reportClientInfo\": \"N\",    \"versionCode\": 14,"
                                                   "    \"versionName\": \"1.2.0310\"}\n");
        QTest::newRow("cast") << requestCast(7) << QByteArray("{    \"requestCast\": 7}\n");
        QTest::newRow("cancel") << cancelRequest() << QByteArray("{    \"cancelCastRequest\": \"N\"}\n");
        QTest::newRow("stop") << stopCast() << QByteArray("{    \"cancelCast\": true}\n");
        QTest::newRow("exit full screen") << exitFullscreen() << QByteArray("{    \"exitFullscreen\": \"N\"}\n");
        QTest::newRow("goodbye") << goodbye() << QByteArray("{    \"disconnect\": \"N\"}\n");
        QTest::newRow("reply info") << replyInfo() << QByteArray("{    \"replyInfo\": \"N\"}\n");
        QTest::newRow("invite timeout") << inviteAnswer(2)
                                        << QByteArray("{    \"replayInviteCast\": 1,    \"replyCastInvite\": 2}\n");
        // toLine adds a line feed only if there is none at the end, so a finished line is not
        // followed by an empty one.
        QTest::newRow("already one line") << QByteArray("abc\n") << QByteArray("abc\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("\n");
    }
    void wireForm()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, line);
        QCOMPARE(toLine(message), line);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("object") << QByteArray("{\"castMode\":1,\"rotation\":90}") << int(LineResult::Object)
                                << QStringList { "castMode", "rotation" };
        // A null member is left out of the fields, so later steps treat it as if it had not been
        // sent.
        QTest::newRow("null dropped") << QByteArray("{\"castMode\":null}") << int(LineResult::Object) << QStringList();
        QTest::newRow("empty") << QByteArray() << int(LineResult::Empty) << QStringList();
        QTest::newRow("array") << QByteArray("[1]") << int(LineResult::NotObject) << QStringList();
        QTest::newRow("truncated") << QByteArray("{\"castMode\":") << int(LineResult::NotJson) << QStringList();
        // The length is given because the zero byte would end the literal after two bytes.
        QTest::newRow("garbage") << QByteArray("\xff\xfe\x00zz", 5) << int(LineResult::NotJson) << QStringList();
        // 5000 open brackets have to come back as NotJson like any other broken line.
        QTest::newRow("deep nesting") << QByteArray(5000, '[') << int(LineResult::NotJson) << QStringList();
    }
    void decode()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, result);
        QFETCH(QStringList, keys);
        QVariantMap fields;
        QCOMPARE(int(decodeLine(line, &fields)), result);
        // The map keeps its keys sorted, so the expected lists are written in alphabetical order.
        QCOMPARE(fields.keys(), keys);
    }

    void hugeNumbersReadAsBoundedIntegers()
    {
        QVariantMap fields;
        // Numbers outside the int range stop at its ends: 1e300 reads as INT_MAX and -1e300 as
        // INT_MIN. A number in a string and a boolean can be read as integers too.
        QCOMPARE(decodeLine("{\"rotation\":1e300,\"castMode\":-1e300,\"mirrorMode\":\"7\",\"radioMode\":true}", &fields),
            LineResult::Object);
        QCOMPARE(fields.value("rotation").toInt(), INT_MAX);
        QCOMPARE(fields.value("castMode").toInt(), INT_MIN);
        QCOMPARE(fields.value("mirrorMode").toInt(), 7);
        QCOMPARE(fields.value("radioMode").toInt(), 1);
    }

    void assemblerKeepsTailAndDropsOversizeLines()
    {
        // With a cap of 16 bytes a few short appends are enough to go past it.
        LineAssembler lines(16);
        QCOMPARE(lines.append("{\"a\":"), QList<QByteArray>());
        // The kept start is completed to the first line, the second line is whole, and the lone
        // brace stays for the next call.
        QCOMPARE(lines.append("1}\n{\"b\":2}\n{"), (QList<QByteArray> { "{\"a\":1}", "{\"b\":2}" }));
        // An empty line is delivered as an empty entry, not skipped.
        QCOMPARE(lines.append("}\n\n"), (QList<QByteArray> { "{}", "" }));
        QCOMPARE(lines.append(QByteArray(10, 'x')), QList<QByteArray>());
        QCOMPARE(lines.append(QByteArray(10, 'x')), QList<QByteArray>()); // past the cap: dropped
        // Still part of the dropped line, because no line feed has come since. It must not be
        // taken for a new one.
        QCOMPARE(lines.append(QByteArray(100, 'y')), QList<QByteArray>());
        // The zz ends the dropped line and is lost with it; ok is the first line after it.
        QCOMPARE(lines.append("zz\nok\n"), (QList<QByteArray> { "ok" }));
        // One line was dropped although its bytes came in several appends. Reading the count also
        // clears it, so the next call gives 0.
        QCOMPARE(lines.takeDroppedCount(), 1);
        QCOMPARE(lines.takeDroppedCount(), 0);
    }

    // Each row: the reads in order, and the text delivered after each read.
    void readerDeliversLinesAndWholeHeldBackObjects_data()
    {
        QTest::addColumn<QByteArrayList>("reads");
        QTest::addColumn<QByteArrayList>("texts");
        QTest::newRow("lines") << QByteArrayList { "{\"a\":1}\n{\"b\":2}\n" }
                               << QByteArrayList { "{\"a\":1}\n{\"b\":2}\n" };
        // An object is handed out as soon as it is complete, with a line feed added and the
        // leading space removed. Waiting for a line feed would hold back each message until the
        // next one, or for good.
        QTest::newRow("objects without line feeds, one per read")
            << QByteArrayList { "{\"a\":1}", "{\"b\":2}", " {\"c\":3}" }
            << QByteArrayList { "{\"a\":1}\n", "{\"b\":2}\n", "{\"c\":3}\n" };
        QTest::newRow("two objects in one read") << QByteArrayList { "{\"a\":1}{\"b\":{\"c\":[1,2]}}" }
                                                 << QByteArrayList { "{\"a\":1}\n{\"b\":{\"c\":[1,2]}}\n" };
        QTest::newRow("object split across reads")
            << QByteArrayList { "{\"a\":", "1,\"b\":\"x", "y\"}" } << QByteArrayList { "", "", "{\"a\":1,\"b\":\"xy\"}\n" };
        // Braces inside a string do not count, and the escaped quote does not end the string. The
        // object is complete only with the brace of the second read.
        QTest::newRow("braces and escapes in strings")
            << QByteArrayList { "{\"a\":\"}{\\\"}\"", "}" } << QByteArrayList { "", "{\"a\":\"}{\\\"}\"}\n" };
        QTest::newRow("line after a line, object after it")
            << QByteArrayList { "{\"a\":1}\n{\"b\":", "2}" } << QByteArrayList { "{\"a\":1}\n", "{\"b\":2}\n" };
        // The object has already gone out when its line feed arrives. What is left is an empty
        // line, which decodeLine reports as Empty.
        QTest::newRow("line feed after an early object is an empty line")
            << QByteArrayList { "{\"a\":1}", "\n{\"b\":2}\n" } << QByteArrayList { "{\"a\":1}\n", "\n{\"b\":2}\n" };
        // Early delivery applies only to text that starts as an object. Here the later object is
        // glued to the array until the line feed releases both as one line.
        QTest::newRow("not an object waits for its line feed")
            << QByteArrayList { "[1,2]", "{\"a\":1}", "\n" } << QByteArrayList { "", "", "[1,2]{\"a\":1}\n" };
        // Matching braces are not enough, the text must also parse. The broken start keeps the
        // next object waiting with it, and after the line feed early delivery works again.
        QTest::newRow("balanced but not JSON waits for its line feed")
            << QByteArrayList { "{\"a\":}", "{\"b\":2}", "\n{\"c\":3}" }
            << QByteArrayList { "", "", "{\"a\":}{\"b\":2}\n{\"c\":3}\n" };
        // The first object takes 7 bytes, then comes the zero byte and 7 more, 15 in all. What
        // follows the zero is discarded, not kept for the next read.
        QTest::newRow("chunk ends at its zero byte")
            << QByteArrayList { QByteArray("{\"a\":1}\0{\"b\":2}", 15), "{\"c\":3}" }
            << QByteArrayList { "{\"a\":1}\n", "{\"c\":3}\n" };
    }
    void readerDeliversLinesAndWholeHeldBackObjects()
    {
        QFETCH(QByteArrayList, reads);
        QFETCH(QByteArrayList, texts);
        MessengerReader reader;
        // One reader serves the whole row, so what it holds back from one read affects the next.
        for (int i = 0; i < reads.size(); ++i)
            QCOMPARE(reader.take(reads.at(i)), texts.at(i));
    }

    void readerDropsOversizeHeldBackBytes()
    {
        MessengerReader reader(16);
        // 6 + 20 = 26 bytes without a line feed exceed the cap of 16, so the held bytes are
        // dropped.
        QCOMPARE(reader.take("{\"a\":\"" + QByteArray(20, 'x')), QByteArray());
        QCOMPARE(reader.take("\"}{\"b\":2}"), QByteArray()); // still the dropped line
        QCOMPARE(reader.takeDroppedCount(), 1);
        // The line feed ends the dropped line, and the object after it is delivered early as
        // usual.
        QCOMPARE(reader.take("\n{\"c\":3}"), QByteArray("{\"c\":3}\n"));
        // An oversize line that ends in the same read as the next one begins.
        QCOMPARE(reader.take("{\"d\":"), QByteArray());
        // 5 held bytes and 20 new ones make 25, over the cap, although the line feed is in the
        // same read. The object behind it must survive the drop.
        QCOMPARE(reader.take(QByteArray(20, 'x') + "\n{\"e\":5}"), QByteArray("{\"e\":5}\n"));
        // The count is 1 again, not 2, because the earlier call cleared it.
        QCOMPARE(reader.takeDroppedCount(), 1);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    TestMessengerCodec test;
    // qExec returns the number of failed tests, so the process ends with 0 only if all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_messenger_codec.moc"
