/*
 * Tests the pieces the program needs before its window is usable: the data folder, the bundled
 * resources, the translation choice, the window position and raising a window. Most cases are
 * independent, but the language rows share one process, so each has to undo what the previous row
 * installed. A full QApplication is created because the last test shows a real window.
 */
#include "DataFolder.h"
#include "Settings.h"
#include "TestEnv.h"
#include "Translator.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QDirIterator>
#include <QMainWindow>
#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(corvane::ensureDataFolder()); }

    // On a fresh account not even the parent folders exist; settings and log need them all.
    void dataFolderCreatedWithItsParents()
    {
        // The variable is process-wide, and the language rows later save settings under it, so the
        // old value is put back at the end.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const QString fresh = QDir::tempPath() + QStringLiteral("/fresh/home/.local/share");
        qputenv("XDG_DATA_HOME", QFile::encodeName(fresh));
        // Guards the test itself: with the folder already there, the next check would prove
        // nothing.
        QVERIFY(!QFileInfo::exists(fresh));
        QVERIFY(corvane::ensureDataFolder());
        QVERIFY(QFileInfo(fresh + QStringLiteral("/CorvaneCastClient")).isDir());
        qputenv("XDG_DATA_HOME", saved);
    }

    void bundleHoldsEveryPath()
    {
        QStringList files;
        QDirIterator it(QStringLiteral(":/res"), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The iterator returns directories too, and they must not enter the counts.
            if (QFileInfo(path).isFile())
                files.append(path);
        }
        // The translations, fonts, style sheets and 73 icons, the pictures that windows name
        // outside the icon folder and the icon font.
        QCOMPARE(files.size(), 100);
        QCOMPARE(files.filter(QStringLiteral(":/res/res/vedizezuv/")).size(), 73);
        // Paths are compared exactly, including the blank before the dot in "icon_win_min .png". A
        // renamed or tidied file name would break the lookup.
        for (const char *path : { ":/res/res/en.qm", ":/res/res/fr.qm", ":/res/res/zh.qm", ":/res/res/tw.qm",
                                  ":/res/res/Roboto-Regular.ttf", ":/res/blue.css", ":/res/black.css",
                                  ":/res/gray.css", ":/res/navy.css", ":/res/res/vedizezuv/icon_win_min .png",
                                  ":/res/res/vedizezuv/icon_logo.png" })
            QVERIFY2(files.contains(QLatin1String(path)), path);
        // Being listed is not enough: the icon must also decode into an image.
        QVERIFY(!QImage(QStringLiteral(":/res/res/vedizezuv/icon_settings.png")).isNull());
    }

    void translatorByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heading");
        QTest::newRow("1") << "1" << "en.qm" << "Connect to device";
        QTest::newRow("2") << "2" << "fr.qm" << "Se connecter à un appareil";
        QTest::newRow("3") << "3" << "zh.qm" << "连接到设备";
        QTest::newRow("4") << "4" << "tw.qm" << "連線到裝置";
        // Anything outside 1 to 4 falls back to English, including text that is no number. This
        // row follows the tw.qm one, so it also shows that the earlier translation no longer
        // applies.
        QTest::newRow("0") << "0" << "en.qm" << "Connect to device";
        QTest::newRow("5") << "5" << "en.qm" << "Connect to device";
        QTest::newRow("not a number") << "fr" << "en.qm" << "Connect to device";
    }
    void translatorByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, heading);
        saveSetting(QStringLiteral("UILanguage"), language);
        // The load message names the chosen file. It is needed as evidence because the English
        // heading equals the source text and would look the same with no translation loaded.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("load ") + file));
        loadTranslator();
        QCOMPARE(QCoreApplication::translate("CorvaneMainWindow", "Connect to device"), heading);
    }

    void centring_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("position");
        // The expected values follow (right edge - width) / 2, where QRect's right edge is the
        // last pixel inside: (1919 - 960) / 2 = 479 and (1039 - 600) / 2 = 219, both rounded down.
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1040) << QSize(960, 600) << QPoint(479, 219);
        QTest::newRow("odd sizes truncate") << QRect(0, 0, 1366, 728) << QSize(901, 601) << QPoint(232, 63);
        // A negative result is kept, not clamped to the area. Division truncates towards zero:
        // (799 - 1000) / 2 = -100 and (599 - 900) / 2 = -150.
        QTest::newRow("larger than the area") << QRect(0, 0, 800, 600) << QSize(1000, 900) << QPoint(-100, -150);
        QTest::newRow("area with an offset") << QRect(100, 40, 1000, 700) << QSize(200, 100) << QPoint(449, 319);
    }
    void centring()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, window);
        QFETCH(QPoint, position);
        QCOMPARE(centredPosition(available, window), position);
    }

    void bringToFront()
    {
        bringWindowToFront(0, false); // null handle: nothing happens
        QMainWindow window;
        // winId() gives the window a native handle while it is still hidden, so the call has to
        // show it as well as raise it.
        bringWindowToFront(window.winId(), true);
        QVERIFY(window.isVisible());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        bringWindowToFront(window.winId(), false);
        // Changing window flags hides a Qt widget, so visibility is checked again after the hint
        // is taken away.
        QVERIFY(window.isVisible());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_startup.moc"
