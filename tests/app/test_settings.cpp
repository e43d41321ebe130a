/*
 * Exercises the settings functions against a real file in the data folder, through three views:
 * the typed readers, the raw text and the file's existence. The folder is made once, and the file
 * is deleted before each test function, so the tests do not depend on their order.
 */
#include "DataFolder.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QFile>
#include <QtTest>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QTEST_GUILESS_MAIN builds the application object itself, so this setup runs here rather
        // than in a main function.
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
    }
    void init() { QFile::remove(settingsFilePath()); }

    void defaultsWithoutFile()
    {
        QCOMPARE(readUILanguage(), 1);
        QCOMPARE(readSettingVolume(), 100);
        QCOMPARE(isSoundEnabled(), 1);
        QCOMPARE(isExtendScreenEnabled(), 0);
        QCOMPARE(readAspectRatio(), 0);
        QCOMPARE(isVirtualAudioEnabled(), 0);
        QCOMPARE(isInvateCastAutoAccept(), 1);
        QVERIFY(readClientName().isEmpty());
        // Reading must not create the file as a side effect of returning defaults.
        QVERIFY(!QFile::exists(settingsFilePath()));
    }

    void writesLandInTheirSections()
    {
        // The part between the slashes picks the section, so volume has to stand directly under
        // [other].
        saveSetting(QStringLiteral("/other/volume"), QStringLiteral("35"));
        saveExtendScreenEnable(1);
        saveSetting(QStringLiteral("UILanguage"), QStringLiteral("fr"));
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("[other]\nvolume=35"), text.constData());
        QVERIFY2(text.contains("[General]"), text.constData());
        QVERIFY2(text.contains("extend_screen_enable=1"), text.constData());
        QCOMPARE(readSettingVolume(), 35);
        QCOMPARE(isExtendScreenEnabled(), 1);
        // A stored value that is no number reads as 0, which differs from the default of 1 for a
        // missing key.
        QCOMPARE(readUILanguage(), 0);
    }

    // Only a changed value rewrites the file: one edited by hand keeps its comment while the
    // values written stand in it already, whether given as text or as a number.
    void valueAlreadyStandingLeavesTheFileAlone()
    {
        saveSetting(QStringLiteral("sound_enable"), QStringLiteral("1"));
        saveVirtualAudioEnable(0);
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::Append));
        // The appended line works as a marker: it survives as long as nobody rewrites the file,
        // and a rewrite drops it.
        file.write("; kept by hand\n");
        file.close();

        saveSetting(QStringLiteral("sound_enable"), QStringLiteral("1"));
        saveVirtualAudioEnable(0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("; kept by hand"));
        file.close();

        // Going from 0 to 1 is a real change, so the file is rewritten. The marker goes, but
        // sound_enable, which this call does not touch, must keep its value.
        saveVirtualAudioEnable(1);
        QCOMPARE(isVirtualAudioEnabled(), 1);
        QCOMPARE(isSoundEnabled(), 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("; kept by hand"));
    }

    void switchesReadBackAsWritten()
    {
        saveVirtualAudioEnable(1);
        saveInvateCastAutoAccept(0);
        QCOMPARE(isVirtualAudioEnabled(), 1);
        QCOMPARE(isInvateCastAutoAccept(), 0);
        // Starts from a stored 0 and a default of 1, so the 0 read back shows that unreadable text
        // does not fall back to the default.
        saveSetting(QStringLiteral("invate_cast_auto_accept"), QStringLiteral("yes"));
        QCOMPARE(isInvateCastAutoAccept(), 0); // not a number
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
