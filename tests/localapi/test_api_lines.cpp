/*
 * Checks how the local control API turns text into commands and back: reply objects become
 * one-line texts, parsed objects become an ordered list of commands, and raw reads are cut into
 * lines, either one chunk at a time or through a buffer that keeps an unfinished line for the next
 * read. Each table-driven slot gets its rows from the slot of the same name ending in _data, which
 * Qt Test runs first. The slots share no state and need no server or socket.
 */
#include "ApiCommands.h"
#include "ApiLineBuffer.h"
#include "ApiLines.h"
#include "ApiReplies.h"
#include "LogCapture.h"
#include "TestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject object(const QByteArray &json)
{
    // Text that is not valid JSON, or whose top level is not an object, gives an empty object, so
    // a mistyped row shows up as an empty command list and not as a parse error.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestApiLines : public QObject {
    Q_OBJECT
private slots:
    // The reply form: the indented document without its line breaks, one line feed.
    void replyLine_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QByteArray>("line");
        // QJsonObject keeps its keys sorted, so "replyStopShareScreen" is written before "result"
        // although it is added second. The four spaces of indentation stay when the line breaks
        // go.
        QTest::newRow("flat, sorted keys")
            << QJsonObject { { "result", 1 }, { "replyStopShareScreen", "N" } }
            << QByteArray("{    \"replyStopShareScreen\": \"N\",    \"result\": 1}\n");
        // Indentation grows by four spaces a level: 8 before the brace inside the array, 12 before
        // that object's keys.
        QTest::newRow("nested")
            << QJsonObject { { "replyGetDeviceList", "N" }, { "length", 1 },
                   { "data", QJsonArray { QJsonObject { { "name", "Box" }, { "ip", "127.0.0.2" } } } } }
            << QByteArray("{    \"data\": [        {            \"ip\": \"127.0.0.2\",            \"name\": \"Box\"        }"
                          "    ],    \"length\": 1,    \"replyGetDeviceList\": \"N\"}\n");
        // JSON writes the line feed as a backslash and an n, so taking out the layout's line
        // breaks leaves the text alone and the reply is still one line.
        QTest::newRow("a line break inside a text stays escaped")
            << QJsonObject { { "name", "a\nb" } } << QByteArray("{    \"name\": \"a\\nb\"}\n");
    }
    void replyLine()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QByteArray, line);
        QCOMPARE(ApiReplies::line(reply), line);
    }

    void fixedReplies()
    {
        ApiReplies replies;
        QCOMPARE(ApiReplies::line(replies[QStringLiteral("replyStopShareScreen")]),
            QByteArray("{    \"replyStopShareScreen\": \"N\",    \"result\": 1}\n"));
        QCOMPARE(ApiReplies::line(replies[QStringLiteral("replyGetClientName")]),
            QByteArray("{    \"replyGetClientName\": \"N\"}\n"));
    }

    // Commands run in table order whatever the order of the keys; a null value names nothing,
    // an empty text or 0 does.
    void dispatchOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<int>>("commands");
        QTest::newRow("one") << QByteArray("{\"getClientName\":\"N\"}") << QList<int> { ApiCommands::GetClientName };
        QTest::newRow("table order")
            << QByteArray("{\"stopShareScreen\":\"N\",\"startShareScreen\":\"N\",\"IP\":\"1.2.3.4\"}")
            << QList<int> { ApiCommands::StartShareScreen, ApiCommands::StopShareScreen };
        QTest::newRow("null") << QByteArray("{\"getClientName\":null}") << QList<int> {};
        // This row tells table order from key order: sorted keys would put getClientName first,
        // yet StopRunning is expected before it.
        QTest::newRow("empty text and zero")
            << QByteArray("{\"getClientName\":\"\",\"stopRunning\":0}")
            << QList<int> { ApiCommands::StopRunning, ApiCommands::GetClientName };
        // "IP" is an argument of other commands and names none itself.
        QTest::newRow("no command") << QByteArray("{\"IP\":\"1.2.3.4\"}") << QList<int> {};
    }
    void dispatchOrder()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<int>, commands);
        QList<int> found;
        // The commands are copied into a list of int because that is the type of the expected
        // column.
        for (const ApiCommands::Command command : ApiCommands::commandsIn(object(json)))
            found.append(command);
        QCOMPARE(found, commands);
    }

    void onlyRecognisedCommands()
    {
        // The second argument narrows the search: a key that is a command in the full table is
        // passed over unless this list holds it.
        const QStringList stopOnly { QStringLiteral("stopRunning") };
        QCOMPARE(ApiCommands::commandsIn(object("{\"getClientName\":\"N\"}"), stopOnly).size(), 0);
        QCOMPARE(ApiCommands::commandsIn(object("{\"stopRunning\":\"N\"}"), stopOnly),
            QList<ApiCommands::Command> { ApiCommands::StopRunning });
    }

    void chunkSplitting()
    {
        // Empty lines are dropped, a carriage return before the line feed is kept, and the
        // unfinished tail comes back as a piece of its own.
        QCOMPARE(ApiLines::splitChunk("{\"a\":1}\n\n{\"b\":2}\r\n{\"c\""),
            (QList<QByteArray> { "{\"a\":1}", "{\"b\":2}\r", "{\"c\"" }));
        // The explicit length carries the zero byte into the array; without it the text would end
        // there and the row would prove nothing. The 18 bytes are the 17 written ones and the
        // literal's own terminator.
        QCOMPARE(ApiLines::splitChunk(QByteArray("{\"a\":1}\n\0{\"b\":2}\n", 18)), QList<QByteArray> { "{\"a\":1}" });
        QCOMPARE(ApiLines::splitChunk("\n"), QList<QByteArray> {});
    }

    void parseErrorsAreLogged()
    {
        LogCapture log;
        QJsonObject parsed;
        QVERIFY(!ApiLines::parseObject("{", &parsed));
        QVERIFY(log.count(QStringLiteral("JsonParseError::")) == 1);
        QVERIFY(log.lines().last().contains(QStringLiteral("ERROR")));
        QVERIFY(log.lines().last().trimmed().endsWith(QStringLiteral("\"{\"")));
        // An array is valid JSON, so this takes the other failure path: no parse error, but still
        // not an object.
        QVERIFY(!ApiLines::parseObject("[1,2]", &parsed));
        QCOMPARE(log.count(QStringLiteral("Json is Null \"[1,2]\"")), 1);
        // The carriage return that splitChunk() leaves at the end counts as white space in JSON,
        // so such a line still parses.
        QVERIFY(ApiLines::parseObject("{\"a\":1}\r", &parsed));
        QCOMPARE(parsed.value(QStringLiteral("a")).toInt(), 1);
    }

    // A line survives being cut over several reads; one object without a line break is taken
    // once it is whole; a line over the cap is dropped and said so; after a zero byte nothing of
    // that read counts.
    void connectionLines()
    {
        ApiLineBuffer buffer;
        QCOMPARE(buffer.append("{\"getClie"), QList<QByteArray> {});
        // The first line is joined from two reads, while the start of the next stays in the buffer
        // until the read below completes it.
        QCOMPARE(buffer.append("ntName\":\"N\"}\n{\"a\""), QList<QByteArray> { "{\"getClientName\":\"N\"}" });
        QCOMPARE(buffer.append(":1}"), QList<QByteArray> { "{\"a\":1}" });
        QCOMPARE(buffer.append("{\"b\":"), QList<QByteArray> {});
        // takeRest() also empties the buffer; otherwise the half object would be glued to the
        // front of the next read.
        QCOMPARE(buffer.takeRest(), QByteArray("{\"b\":"));
        QCOMPARE(buffer.append(QByteArray("{\"c\":1}\n\0{\"d\":1}\n", 18)), QList<QByteArray> { "{\"c\":1}" });

        LogCapture log;
        // One byte over the cap and no line feed: the line is given up at once, not when its end
        // arrives.
        QCOMPARE(buffer.append(QByteArray(ApiLineBuffer::kMaxLineBytes + 1, 'x')), QList<QByteArray> {});
        // The "yyy" still belongs to the dropped line and goes with it. Reading resumes after the
        // line feed, and the one error logged covers the whole line.
        QCOMPARE(buffer.append("yyy\n{\"e\":1}\n"), QList<QByteArray> { "{\"e\":1}" });
        QCOMPARE(log.count(QStringLiteral("ERROR")), 1);
        QVERIFY(log.count(QStringLiteral("longer than 65536 bytes")) == 1);
    }

    void unsafeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("breaks");
        QTest::newRow("plain") << QStringLiteral("secret") << false;
        QTest::newRow("CR") << QStringLiteral("se\rcret") << true;
        QTest::newRow("LF") << QStringLiteral("secret\nsayByebye") << true;
        // The length of 7 keeps the part after the zero character, which would otherwise be cut
        // off together with it.
        QTest::newRow("NUL") << QString::fromLatin1("se\0cret", 7) << true;
    }
    void unsafeTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, breaks);
        QCOMPARE(ApiCommands::breaksLines(text), breaks);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestApiLines test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_api_lines.moc"
