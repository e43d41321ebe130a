/*
 * Requests the screen picture through a real server and decodes the JPEG from the chunked body.
 * Capturing needs a GUI application, hence QTEST_MAIN at the end.
 */
#include "HttpListener.h"
#include "RawHttpClient.h"
#include "StaticFileController.h"
#include "TestEnv.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestScreenCapture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void primaryScreenAsJpeg_data()
    {
        // Each row has to lead to the capture, so what follows the name does not matter.
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("exact path") << QByteArray("/screencapture");
        QTest::newRow("longer path") << QByteArray("/screencapture/now.jpg");
        QTest::newRow("query cut off") << QByteArray("/screencapture?t=1");
    }
    void primaryScreenAsJpeg()
    {
        QFETCH(QByteArray, path);
        // A screen that already had the target size could not show that the picture is scaled.
        QVERIFY(QGuiApplication::primaryScreen()->geometry().size() != QSize(800, 480));
        QTemporaryDir folder;
        QSettings settings(folder.filePath(QStringLiteral("webserver.ini")), QSettings::IniFormat);
        StaticFileController controller(&settings);
        // Declared last, so it is destroyed before the controller and settings it points to.
        HttpListener listener(&settings, &controller);

        RawHttpClient client;
        QVERIFY(client.connectToServer());
        client.send("GET " + path + " HTTP/1.1\r\n\r\n");
        // Each poll parses the whole buffer again, until the closing chunk is in.
        QVERIFY(waitUntil([&] { return parseAnswer(client.received()).complete; }));
        const ParsedAnswer answer = parseAnswer(client.received());
        QCOMPARE(answer.head,
            QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nTransfer-Encoding: chunked\r\n"));
        QImage picture;
        QVERIFY(picture.loadFromData(answer.body, "JPG"));
        QCOMPARE(picture.size(), QSize(800, 480));
    }
};

QTEST_MAIN(TestScreenCapture)
#include "test_screencapture.moc"
