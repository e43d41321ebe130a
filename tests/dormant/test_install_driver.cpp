/*
 * Checks the driver installation dialog with a shell script standing in for the program it starts.
 * The script is written next to the test program before each test and leaves a marker file in the
 * home folder, so whether and how it ran can be read from that file. Button clicks are judged by
 * the accepted and rejected signals together with the marker. A separate test covers the
 * conversion of wide text to 8-bit text.
 */
#include "DialogInstallDriver.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <cstdlib>

namespace {

QString expandProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/PlovexPublicExpand.exe");
}

QString marker()
{
    // The script writes to $HOME, which is also where homePath() looks on Unix, so both sides mean
    // the same file.
    return QDir::homePath() + QStringLiteral("/expand-ran");
}

QByteArray markerText()
{
    QFile file(marker());
    // A missing file and an empty one both give an empty result, so this can be polled before the
    // program has run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInstallDriver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void init()
    {
        // A stand-in expansion program: it notes where it ran and with how many arguments.
        // A shell would expand the "$" in its output file name; started directly, it is not.
        QFile script(expandProgram());
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$PWD $#\" > \"$HOME/expand-ran\"\n");
        script.close();
        // A newly written file is not executable, and it has to be, as it is started directly.
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Drops a marker from an earlier test, so one found later comes from this test's click.
        QFile::remove(marker());
    }

    void cleanup() { QFile::remove(expandProgram()); }

    void builtHiddenAndModal()
    {
        DialogInstallDriver dialog(nullptr);
        QVERIFY(dialog.isHidden());
        QVERIFY(dialog.isModal());
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
        // The application folder is left where the driver's own tools look for it.
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("CorvaneCast"));
        QCOMPARE(stored.value(QStringLiteral("path")).toString(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("install") << "btn_ok" << true;
        QTest::newRow("cancel") << "btn_cancel" << false;
        QTest::newRow("close") << "btn_close" << false;
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        DialogInstallDriver dialog(nullptr);
        QSignalSpy accepts(&dialog, &QDialog::accepted);
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(accepts.count(), accepted ? 1 : 0);
        QCOMPARE(rejects.count(), accepted ? 0 : 1);
        if (accepted) {
            // The program runs on its own after the click. The shell creates the file before echo
            // fills it, so the final newline is awaited, not just the file.
            QTRY_VERIFY_WITH_TIMEOUT(markerText().endsWith('\n'), 10000);
            // The folder is the script's working directory and 0 its argument count.
            QCOMPARE(markerText(), QCoreApplication::applicationDirPath().toUtf8() + " 0\n");
        } else {
            QTest::qWait(300);
            QVERIFY(!QFile::exists(marker()));
        }
    }

    void missingProgramStillAccepts()
    {
        // Undoes what init() prepared. The dialog must accept even though there is nothing to
        // start.
        QFile::remove(expandProgram());
        DialogInstallDriver dialog(nullptr);
        QSignalSpy accepts(&dialog, &QDialog::accepted);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btn_ok")), Qt::LeftButton);
        QCOMPARE(accepts.count(), 1);
    }

    void eightBitText()
    {
        char *converted = nullptr;
        QCOMPARE(toOemString(L"Plovex V4", &converted), 0);
        QCOMPARE(QByteArray(converted), QByteArray("Plovex V4"));
        // The converted text belongs to the caller and is released with free(), not delete.
        std::free(converted);
        QCOMPARE(toOemString(nullptr, &converted), 0);
        QCOMPARE(QByteArray(converted), QByteArray());
        std::free(converted);
    }
};

QTEST_MAIN(TestInstallDriver)
#include "test_install_driver.moc"
