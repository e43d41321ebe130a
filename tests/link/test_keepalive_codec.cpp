/*
 * Checks the keep-alive exchange at the byte level: the OPTIONS request, the command found in a
 * reply's JSON body, and the reading of a reply from a device. FeedDevice stands in for the
 * connection: a test feeds it bytes, lets the codec read, then looks at what is still pending. No
 * network is involved, and the request and the replies are tested apart from each other.
 */
#include "FeedDevice.h"
#include "KeepAliveCodec.h"
#include "TestEnv.h"

#include <QtTest>

using KeepAliveCodec::Command;

class TestKeepAliveCodec : public QObject {
    Q_OBJECT
private slots:
    void request_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("expected");
        // The whole request is compared, so header order, the CRLF line ends and the closing blank
        // line are all fixed by these rows.
        QTest::newRow("plain") << "Desk" << 0 << 0
                               << QByteArray("OPTIONS rtsp://10.0.0.5 RTSP/1.0\r\nCSeq: 0\r\nName: Desk\r\nStatus: 0\r\n"
                                             "System: 1\r\nContent-Length: 0\r\n\r\n");
        // 65535 is the largest sequence number, since the codec takes a quint16. An empty name
        // still gets its header line.
        QTest::newRow("empty name, mirroring") << "" << 65535 << 1
                                               << QByteArray("OPTIONS rtsp://10.0.0.5 RTSP/1.0\r\nCSeq: 65535\r\nName: "
                                                             "\r\nStatus: 1\r\nSystem: 1\r\nContent-Length: 0\r\n\r\n");
        // Carriage returns and line feeds are taken out of the name and the rest is kept, so a
        // name cannot start a header line of its own. Here the only Status line is the one from
        // the status argument.
        QTest::newRow("line breaks in the name")
            << "De\r\nStatus: 1\nsk" << 1 << 0
            << QByteArray("OPTIONS rtsp://10.0.0.5 RTSP/1.0\r\nCSeq: 1\r\nName: DeStatus: 1sk\r\nStatus: 0\r\n"
                          "System: 1\r\nContent-Length: 0\r\n\r\n");
        QTest::newRow("utf-8 name") << QString::fromUtf8("B\xc3\xbcro") << 2 << 0
                                    << QByteArray("OPTIONS rtsp://10.0.0.5 RTSP/1.0\r\nCSeq: 2\r\nName: B\xc3\xbcro\r\n"
                                                  "Status: 0\r\nSystem: 1\r\nContent-Length: 0\r\n\r\n");
    }
    void request()
    {
        QFETCH(QString, name);
        QFETCH(int, sequence);
        QFETCH(int, status);
        QFETCH(QByteArray, expected);
        QCOMPARE(KeepAliveCodec::optionsRequest(QStringLiteral("10.0.0.5"), quint16(sequence), name, status), expected);
    }

    void commands_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("command");
        QTest::newRow("start") << QByteArray("{\"command\": 768}") << int(Command::StartMirror);
        // Other members next to the command do not matter.
        QTest::newRow("stop") << QByteArray("{\"command\":769,\"x\":1}") << int(Command::StopMirror);
        QTest::newRow("pause") << QByteArray("{\"command\":770}") << int(Command::PauseMirror);
        QTest::newRow("other") << QByteArray("{\"command\":771}") << int(Command::None);
        // Only a JSON number counts as a command. The same digits in a string give None.
        QTest::newRow("string") << QByteArray("{\"command\":\"768\"}") << int(Command::None);
        QTest::newRow("no command") << QByteArray("{\"status\":768}") << int(Command::None);
        QTest::newRow("array") << QByteArray("[768]") << int(Command::None);
        // A body cut in the middle of the number must not be read as command 76 or as an error the
        // caller has to handle; it is None like the other unusable bodies.
        QTest::newRow("truncated") << QByteArray("{\"command\":76") << int(Command::None);
        QTest::newRow("empty") << QByteArray() << int(Command::None);
    }
    void commands()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, command);
        QCOMPARE(int(KeepAliveCodec::commandOfBody(body)), command);
    }

    void replyBodies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("with body") << QByteArray("RTSP/1.0 200 OK\r\nContent-Length: 2\r\n\r\n{}") << QByteArray("{}")
                                   << QByteArray();
        // Without a Content-Length the body counts as empty, so the two bytes after the blank line
        // stay on the device.
        QTest::newRow("no length") << QByteArray("RTSP/1.0 200 OK\r\nCSeq: 1\r\n\r\n{}") << QByteArray()
                                   << QByteArray("{}");
        // Reading stops after the one byte that Content-Length announces. B belongs to whatever
        // comes next and must stay pending.
        QTest::newRow("two replies") << QByteArray("RTSP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nAB")
                                     << QByteArray("A") << QByteArray("B");
        // Bytes that form no reply are consumed and give an empty body, so they do not stay in
        // front of the next reply.
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a reply") << QByteArray() << QByteArray();
    }
    void replyBodies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, left);
        FeedDevice device;
        device.feed(bytes);
        QCOMPARE(KeepAliveCodec::readReplyBody(&device), body);
        // The rest is checked as well as the body, because reading too much would take bytes from
        // the following reply.
        QCOMPARE(device.pending(), left);
    }

    void endlessReplyIsCutByTheParser()
    {
        FeedDevice device;
        // The header line never ends. The device holds 200020 bytes, so with more than 100000
        // still pending the reader has taken fewer than 100020 before giving up with an empty
        // body.
        device.feed("RTSP/1.0 200 OK\r\nX: " + QByteArray(200000, 'x'));
        QCOMPARE(KeepAliveCodec::readReplyBody(&device), QByteArray());
        QVERIFY(device.pending().size() > 100000); // left for the next exchange, not swallowed at once
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    TestKeepAliveCodec test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keepalive_codec.moc"
