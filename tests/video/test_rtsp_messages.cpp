/*
 * Checks the RTSP messages as plain data, without any connection: request heads as exact text, the
 * video SETUP body as a property list, and the parsing of the box's replies. The tests are mostly
 * tables, in which a _data slot builds the input and the slot of the same name compares. Refused
 * input has to come back as an empty optional or, for the audio ports, as zeros.
 */
#include "RtspBodies.h"
#include "RtspRequests.h"
#include "TestEnv.h"
#include "TestPlist.h"

#include <QtTest>

using RtspBodies::Negotiated;

class TestRtspMessages : public QObject {
    Q_OBJECT
private slots:
    // The heads are built while the table is filled, so heads() has only two byte arrays to
    // compare, line order and line ends included.
    void heads_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("expected");
        const QString host = QStringLiteral("10.0.0.7");
        const QByteArray agent = "User-Agent: Plovex (Plovex 1.0)\r\n";
        // The numbers after the host are CSeq 0, ratio 2 and body length 321, each found again in
        // the expected text.
        QTest::newRow("video SETUP: ratio before length")
            << RtspRequests::videoSetupHead(host, 0, 2, 321)
            << "SETUP rtsp://10.0.0.7 RTSP/1.0\r\nCSeq: 0\r\n" + agent + "AspectRatio: 2\r\nContent-Length: 321\r\n\r\n";
        QTest::newRow("audio SETUP") << RtspRequests::audioSetupHead(host, 1, 77)
                                     << "SETUP rtsp://10.0.0.7 RTSP/1.0\r\nCSeq: 1\r\n" + agent
                + "Content-Length: 77\r\n\r\n";
        QTest::newRow("OPTIONS") << RtspRequests::optionsHead(host, 2, 1)
                                 << "OPTIONS rtsp://10.0.0.7 RTSP/1.0\r\nCSeq: 2\r\n" + agent
                + "PPTSlideShow: 1\r\nContent-Length: 0\r\n\r\n";
        // No length is passed in: the request has no body, so Content-Length is 0 whatever the
        // ratio.
        QTest::newRow("SET_PARAMETER: ratio after length")
            << RtspRequests::setParameterHead(host, 3, 1)
            << "SET_PARAMETER rtsp://10.0.0.7 RTSP/1.0\r\nCSeq: 3\r\n" + agent
                + "Content-Length: 0\r\nAspectRatio: 1\r\n\r\n";
        QTest::newRow("TEARDOWN") << RtspRequests::teardownHead(host, 9, 5)
                                  << "TEARDOWN rtsp://10.0.0.7 RTSP/1.0\r\nCSeq: 9\r\n" + agent
                + "Content-Length: 5\r\n\r\n";
    }
    void heads()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, expected);
        QCOMPARE(head, expected);
    }

    void videoSetupBody_data()
    {
        QTest::addColumn<bool>("window8Up");
        QTest::addColumn<bool>("extend");
        QTest::addColumn<QStringList>("keys");
        // These keys close the body in each row; the optional ones go between windowStream and
        // machine_name.
        const QStringList tail { "machine_name", "machine_ip", "machine_mac_address", "showKeyboardMenu",
                                 "allkeyboard" };
        QTest::newRow("plain") << false << false << (QStringList { "type", "windowStream" } + tail);
        QTest::newRow("extend screen") << false << true
                                       << (QStringList { "type", "windowStream", "extend_screen" } + tail);
        // With both flags set, window8upVersion has to precede extend_screen.
        QTest::newRow("both flags") << true << true
                                    << (QStringList { "type", "windowStream", "window8upVersion", "extend_screen" }
                                        + tail);
    }
    void videoSetupBody()
    {
        QFETCH(bool, window8Up);
        QFETCH(bool, extend);
        QFETCH(QStringList, keys);
        RtspBodies::VideoSetupFields fields;
        fields.window8Up = window8Up;
        fields.extendScreen = extend;
        // A name outside ASCII: its UTF-8 bytes must come back unchanged from the property list.
        fields.machineName = QStringLiteral("Salle 3 – écran").toUtf8();
        // The address has 12 characters, and with the NUL and "junk" that makes 17. Only the part
        // before the NUL may reach the body, as checked below.
        fields.machineIp = QByteArray("192.168.1.20\0junk", 17);
        fields.machineMac = "AA:BB:CC:DD:EE:FF";
        const testplist::Stream stream = testplist::firstStream(RtspBodies::buildVideoSetupBody(fields));
        // An ordered comparison: the right keys in another order fail.
        QCOMPARE(stream.keys, keys);
        QCOMPARE(stream.values.value("type").toULongLong(), 110ull);
        QCOMPARE(stream.values.value("machine_name").toByteArray(), fields.machineName);
        QCOMPARE(stream.values.value("machine_ip").toByteArray(), QByteArray("192.168.1.20"));
        QCOMPARE(stream.values.value("allkeyboard").toBool(), true);
    }

    // Only four decimal texts are taken; other types, missing keys and oversized bodies
    // leave the defaults.
    void videoSetupReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("feature");
        // Only the width varies; the height of 1080, frame rate of 30 and feature of 1 are the
        // same in each row built with it.
        const auto reply = [](const QByteArray &width) {
            return testplist::stringDict(
                { { "casting_win_width", width }, { "casting_win_height", "1080" }, { "Framerate", "30" },
                  { "feature", "1" } });
        };
        QTest::newRow("four texts") << reply("1920") << true << QSize(1920, 1080) << 1;
        // Leading blanks are skipped and reading stops at the first character that isn't a digit,
        // which leaves 1280.
        QTest::newRow("read like atoi") << reply("  1280px") << true << QSize(1280, 1080) << 1;
        // A text without digits reads as 0, yet the reply as a whole is still taken.
        QTest::newRow("no digits") << reply("wide") << true << QSize(0, 1080) << 1;
        // A receiver's text may hold a NUL (here a UTF-16 text, "19\u00e90" with the e-acute
        // made U+0000); it is read up to there, as atoi would.
        QTest::newRow("NUL inside a text")
            << reply("19\xc3\xa9"
                     "0")
                   .replace(QByteArray("\x00\x31\x00\x39\x00\xe9", 6), QByteArray("\x00\x31\x00\x39\x00\x00", 6))
            << true << QSize(19, 1080) << 1;
        // All four keys are needed: three good ones don't make a partly filled result. Size and
        // feature in such rows are fillers, read only when a reply is taken.
        QTest::newRow("feature missing")
            << testplist::stringDict({ { "casting_win_width", "1920" }, { "casting_win_height", "1080" },
                                       { "Framerate", "30" } })
            << false << QSize() << 0;
        QTest::newRow("numbers instead of texts")
            << testplist::streamsOfUInts({ { "casting_win_width", 1920 } }) << false << QSize() << 0;
        // One number among three texts: a single wrong type refuses the whole reply. The
        // dictionary takes over each value set in it, so the values aren't freed one by one.
        plist_t wrongType = plist_new_dict();
        plist_dict_set_item(wrongType, "casting_win_width", plist_new_uint(1920));
        plist_dict_set_item(wrongType, "casting_win_height", plist_new_string("1080"));
        plist_dict_set_item(wrongType, "Framerate", plist_new_string("30"));
        plist_dict_set_item(wrongType, "feature", plist_new_string("1"));
        QTest::newRow("one value of the wrong type") << testplist::toBinary(wrongType) << false << QSize() << 0;
        QTest::newRow("not a property list") << QByteArray("RTSP/1.0 200 OK") << false << QSize() << 0;
        // A valid reply with 4096 blanks behind it is longer than 4096 bytes, whatever the length
        // of the property list.
        QByteArray oversized = reply("1920");
        QTest::newRow("larger than the reply buffer") << oversized.append(QByteArray(4096, ' ')) << false << QSize()
                                                      << 0;
    }
    void videoSetupReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, taken);
        QFETCH(QSize, size);
        QFETCH(int, feature);
        const std::optional<Negotiated> negotiated = RtspBodies::parseVideoSetupReply(body);
        QCOMPARE(bool(negotiated), taken);
        if (negotiated) {
            QCOMPARE(QSize(negotiated->width, negotiated->height), size);
            // No column is needed for this, since each reply that is taken carries the text "30".
            QCOMPARE(negotiated->frameRate, 30);
            QCOMPARE(negotiated->feature, feature);
        }
    }

    // Unlike the video reply this one has no refused state: a port that is missing or unusable is
    // 0, and only the mouse port is optional.
    void audioSetupReply()
    {
        auto ports = RtspBodies::parseAudioSetupReply(
            testplist::streamsOfUInts({ { "type", 96 }, { "dataPort", 7000 }, { "controlPort", 7001 },
                                        { "mousePort", 51050 } }));
        QCOMPARE(ports.dataPort, 7000);
        QCOMPARE(ports.controlPort, 7001);
        QCOMPARE(ports.mousePort, std::optional<int>(51050));
        // 99999 is above 65535, the highest port number, so it must give 0 and not a value cut
        // down to 16 bits (34463).
        ports = RtspBodies::parseAudioSetupReply(testplist::streamsOfUInts({ { "dataPort", 99999 } }));
        QCOMPARE(ports.dataPort, 0);
        QVERIFY(!ports.mousePort);
        // An empty body is no error either; the ports just stay 0.
        ports = RtspBodies::parseAudioSetupReply(QByteArray());
        QCOMPARE(ports.dataPort, 0);
        QCOMPARE(ports.controlPort, 0);
    }

    void optionsReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("taken");
        // The head announces 90 bytes in each row that uses it, while the first body has 77 and
        // the second 85: a reply is taken without the two agreeing.
        const QByteArray head = "RTSP/1.0 200 OK\r\nCSeq: 2\r\nContent-Length: 90\r\n\r\n";
        QTest::newRow("numbers") << head + R"({"casting_win_width":1280,"casting_win_height":720,"Framerate":0,"feature":1})"
                                 << true;
        QTest::newRow("numeric texts")
            << head + R"({"casting_win_width":"1280","casting_win_height":"720","Framerate":"0","feature":"1"})" << true;
        QTest::newRow("no body announced") << QByteArray("RTSP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n{}") << false;
        // Framerate is left out here. As in the SETUP reply, one missing key refuses everything.
        QTest::newRow("key missing") << head + R"({"casting_win_width":1280,"casting_win_height":720,"feature":1})"
                                     << false;
        QTest::newRow("not JSON") << head + "casting_win_width=1280" << false;
        QTest::newRow("array") << head + "[1,2,3]" << false;
        // Stricter than the SETUP reply, where the same "wide" reads as 0 and is taken.
        QTest::newRow("text in a number's place")
            << head + R"({"casting_win_width":"wide","casting_win_height":720,"Framerate":0,"feature":1})" << false;
    }
    void optionsReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, taken);
        const std::optional<Negotiated> negotiated = RtspBodies::parseOptionsReply(reply);
        QCOMPARE(bool(negotiated), taken);
        // Numbers and numeric texts have to lead to the same size, so one fixed value serves both
        // rows that are taken.
        if (negotiated)
            QCOMPARE(QSize(negotiated->width, negotiated->height), QSize(1280, 720));
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestRtspMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_rtsp_messages.moc"
