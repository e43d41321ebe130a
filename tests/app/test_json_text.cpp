/*
 * Checks that readJson refuses text that is not JSON or in which one object holds the same key
 * twice. Each row pairs a text with whether it is usable, and the error code and the returned
 * document must both agree with that.
 */
#include "JsonText.h"
#include "TestEnv.h"

#include <QJsonObject>
#include <QtTest>

class TestJsonText : public QObject {
    Q_OBJECT
private slots:
    void readsOrRefuses_data();
    void readsOrRefuses();
};

void TestJsonText::readsOrRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain object") << QByteArray(R"({"a":1,"b":{"a":2},"c":[{"a":3},{"a":4}]})") << true;
    QTest::newRow("same key in sibling objects") << QByteArray(R"([{"k":1},{"k":2}])") << true;
    QTest::newRow("key-like text in values") << QByteArray(R"({"a":"\"a\":","b":"a"})") << true;
    // The first key is a followed by a quote, so it differs from the second.
    QTest::newRow("escaped quote in a key") << QByteArray(R"({"a\"":1,"a":2})") << true;
    // The toolkit's parser leaks on this one; it must never reach it.
    QTest::newRow("repeated after an object value") << QByteArray(R"({"a":{"b":1},"a":""})") << false;
    QTest::newRow("repeated after an array value") << QByteArray(R"({"a":[1],"a":[2]})") << false;
    QTest::newRow("repeated plain values") << QByteArray(R"({"a":1,"a":2})") << false;
    QTest::newRow("repeated in a nested object") << QByteArray(R"({"o":{"x":1,"y":2,"x":3}})") << false;
    QTest::newRow("repeated through an escape") << QByteArray(R"({"a":{},"\u0061":1})") << false;
    QTest::newRow("not JSON") << QByteArray("{\"a\":") << false;
    // More closers than openers must end in a plain refusal too.
    QTest::newRow("unbalanced closers") << QByteArray("}}]{\"a\":1,\"a\":2}") << false;
}

void TestJsonText::readsOrRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, usable);
    // Starts as NoError, so a refusal passes only if readJson sets the error itself.
    QJsonParseError error {};
    const QJsonDocument document = corvane::readJson(text, &error);
    QCOMPARE(error.error == QJsonParseError::NoError, usable);
    QCOMPARE(document.isNull(), !usable);
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestJsonText test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_json_text.moc"
