/*
 * Has launchers written for receivers and checks the files byte for byte, along with their names,
 * their permissions and the path kept in the settings. That stored path links one call to the
 * next: it tells createDesktopShortcut() which older launcher to replace. init() therefore clears
 * both the desktop folder and the stored path before each test and data row. The folder is deleted
 * with all its contents, so it must be one that holds nothing of value.
 */
#include "DesktopShortcut.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtTest>

using namespace DesktopShortcut;

namespace {

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing launcher shows up as a failed
    // comparison.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

receiver_device receiver(const QString &name, const QString &ip, const QString &sn = QString())
{
    // The third field is the same for all receivers, since no test varies it. Without a fourth one
    // the launcher gets no " Pin:" part.
    return receiver_device { name, ip, QStringLiteral("aa:bb"), sn };
}

// What the Exec key holds for this program and these arguments.
QByteArray execLine(const QString &arguments)
{
    QString line = quoteExecArgument(QCoreApplication::applicationFilePath());
    for (const QString &argument : arguments.split(QLatin1Char(' ')))
        line += QLatin1Char(' ') + quoteExecArgument(argument);
    return line.toUtf8();
}

// The whole launcher for this program with these arguments.
QByteArray launcherEntry(const QString &name, const QString &arguments)
{
    const QString program = QCoreApplication::applicationFilePath();
    // The + 1 keeps the final slash, which the Path key is expected to have: /opt/app/run gives
    // /opt/app/.
    const QString folder = program.left(program.lastIndexOf(QLatin1Char('/')) + 1);
    return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + execLine(arguments)
        + "\nPath=" + folder.toUtf8() + "\nComment=Plovex lnk to share screen\n";
}

} // namespace

class TestDesktopShortcut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void init()
    {
        // Handles a plain file in the folder's place, which unsavableLauncherFails() leaves if it
        // stops early. QFile::remove() does nothing to a folder; the next line does that. The
        // folder is missing afterwards, so writing a launcher has to create it.
        QFile::remove(desktopFolder());
        QDir(desktopFolder()).removeRecursively();
        // Without this the first launcher of a test would still be tied to the path stored by the
        // test before.
        writeShortcutPath(QString());
    }

    void launcherFileByteForByte()
    {
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("Room 1"), QStringLiteral("192.168.1.20")), 1, false));
        const QString path = desktopFolder() + QStringLiteral("/Room 1.desktop");
        QCOMPARE(readAll(path),
            launcherEntry(QStringLiteral("Room 1"), QStringLiteral("192.168.1.20 ShareScreen Shortcut")));
        // This is mode 0755. Qt reports the rights of the owner and those of the current user
        // separately, so both sets are named. Desktops commonly want the execute bit before they
        // start a launcher.
        QCOMPARE(QFile::permissions(path),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser
                | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QCOMPARE(readShortcutPath(), path);
    }

    void argumentsByShareKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("extend");
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QString>("arguments");
        // Kinds 1, 2 and 3 each have a word of their own. The extend flag overrides the kind, and
        // numbers outside that range fall back to ShareScreen.
        QTest::newRow("screen") << 1 << false << "" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("mirrored back, with code") << 2 << false << "123456" << "10.0.0.7 TVMirror Pin:123456 Shortcut";
        QTest::newRow("extended") << 3 << false << "" << "10.0.0.7 ShareExtendScreen Shortcut";
        QTest::newRow("extend flag wins") << 2 << true << "ABCDEFGH" << "10.0.0.7 ShareExtendScreen Pin:ABCDEFGH Shortcut";
        QTest::newRow("kind 0") << 0 << false << "" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("kind 7") << 7 << false << "" << "10.0.0.7 ShareScreen Shortcut";
    }
    void argumentsByShareKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, extend);
        QFETCH(QString, sn);
        QFETCH(QString, arguments);
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("Hall"), QStringLiteral("10.0.0.7"), sn), kind, extend));
        const QByteArray entry = readAll(desktopFolder() + QStringLiteral("/Hall.desktop"));
        // The line ends on both sides are part of the search, so a line with anything added to its
        // arguments does not match. On failure the whole entry is printed.
        QVERIFY2(entry.contains("\nExec=" + execLine(arguments) + '\n'), entry.constData());
    }

    // The fourth field is a PIN code for some receivers and the feature word for discovered
    // ones: every receiver gets its launcher, with the " Pin:" part only for a code.
    void pinPartOnlyForACode_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QString>("arguments");
        // Six and eight characters pass, while five and nine do not. Both feature words have ten
        // characters, so they fall out by their length.
        QTest::newRow("six digits") << "123456" << "10.0.0.7 ShareScreen Pin:123456 Shortcut";
        QTest::newRow("eight letters") << "ABCDEFGH" << "10.0.0.7 ShareScreen Pin:ABCDEFGH Shortcut";
        QTest::newRow("feature word") << "0x5A7FFFF7" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("feature word in decimal") << "1515192311" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("empty") << "" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("too short") << "12345" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("too long") << "123456789" << "10.0.0.7 ShareScreen Shortcut";
        // This row and the next have six characters, a valid length, so it is the quote or the
        // percent sign that must rule them out.
        QTest::newRow("quote") << "12\"456" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("field code") << "%u2345" << "10.0.0.7 ShareScreen Shortcut";
        QTest::newRow("hostile text") << "1\" ; rm -rf ~ #\nExec=evil %f" << "10.0.0.7 ShareScreen Shortcut";
    }
    void pinPartOnlyForACode()
    {
        QFETCH(QString, sn);
        QFETCH(QString, arguments);
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("Hall"), QStringLiteral("10.0.0.7"), sn), 1, false));
        // The complete file is compared, so a line end in the fourth field cannot add an Exec line
        // of its own unnoticed.
        QCOMPARE(readAll(desktopFolder() + QStringLiteral("/Hall.desktop")),
            launcherEntry(QStringLiteral("Hall"), arguments));
    }

    // The name comes from the network: it never leads out of the desktop folder or hides the file.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Room 1" << "Room 1";
        // The program's own name gets a suffix. The next row shows that this comparison heeds
        // letter case.
        QTest::newRow("own product name") << "Plovex" << "Plovex(1)";
        QTest::newRow("product name in other case") << "PLOVEX" << "PLOVEX";
        // Without a usable name the address takes its place, as also in the rows where nothing or
        // only blanks remain.
        QTest::newRow("empty") << "" << "10.1.2.3";
        // Only the part after the last separator counts, and its leading dot goes: ../../.bashrc
        // becomes .bashrc and then bashrc.
        QTest::newRow("climbing out") << "../../.bashrc" << "bashrc";
        QTest::newRow("back slashes") << "..\\..\\evil" << "evil";
        QTest::newRow("hidden") << ".hidden" << "hidden";
        QTest::newRow("control characters") << QString::fromUtf8("Ro\nom\x01\t1") << "Room1";
        QTest::newRow("nothing left") << "/./.." << "10.1.2.3";
        QTest::newRow("blank") << "  " << "10.1.2.3";
        QTest::newRow("unicode kept") << QString::fromUtf8("会议室 A") << QString::fromUtf8("会议室 A");
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QVERIFY(createDesktopShortcut(receiver(name, QStringLiteral("10.1.2.3")), 1, false));
        const QString expected = desktopFolder() + QLatin1Char('/') + file + QStringLiteral(".desktop");
        QCOMPARE(readShortcutPath(), expected);
        // QDir::Hidden is included so that a file starting with a dot would be found too. The
        // single entry shows that nothing else was written to the folder.
        QCOMPARE(QDir(desktopFolder()).entryList(QDir::Files | QDir::Hidden), QStringList { file + ".desktop" });
        // The place the climbing name points at must stay empty as well.
        QVERIFY(!QFile::exists(QDir::homePath() + QStringLiteral("/.bashrc")));
    }

    // Only the address can cost a receiver its launcher.
    void refusedReceivers_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::newRow("address with a command") << "1.2.3.4; rm -rf ~";
        QTest::newRow("address with a field code") << "1.2.3.4 %f";
        // Only a numeric address is accepted; names are not looked up.
        QTest::newRow("host name") << "receiver.local";
        QTest::newRow("octet too big") << "1.2.3.256";
        // Some older address parsers accept three parts and fill in the rest, so this form has its
        // own row.
        QTest::newRow("three octets") << "1.2.3";
    }
    void refusedReceivers()
    {
        QFETCH(QString, ip);
        // A valid launcher comes first, to show that a refusal costs nothing: the address must be
        // checked before the old file is removed or the new path is stored.
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("Kept"), QStringLiteral("10.0.0.1")), 1, false));
        QVERIFY(!createDesktopShortcut(receiver(QStringLiteral("Bad"), ip, QStringLiteral("123456")), 1, false));
        QCOMPARE(QDir(desktopFolder()).entryList(QDir::Files), QStringList { QStringLiteral("Kept.desktop") });
        QCOMPARE(readShortcutPath(), desktopFolder() + QStringLiteral("/Kept.desktop"));
    }

    void onlyOneLauncherAtATime()
    {
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("First"), QStringLiteral("10.0.0.1")), 1, false));
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("Second"), QStringLiteral("10.0.0.2")), 1, false));
        // The first launcher is found through the stored path and removed, though its name differs
        // from the new one.
        QCOMPARE(QDir(desktopFolder()).entryList(QDir::Files), QStringList { QStringLiteral("Second.desktop") });
        // Old and new path are the same here. Removing the old launcher after writing the new one
        // would delete the result.
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("Second"), QStringLiteral("10.0.0.2")), 2, false));
        QCOMPARE(QDir(desktopFolder()).entryList(QDir::Files), QStringList { QStringLiteral("Second.desktop") });
        QVERIFY(readAll(desktopFolder() + QStringLiteral("/Second.desktop")).contains("TVMirror"));
    }

    // A stored path that is not one of our launchers on the desktop is never deleted.
    void foreignStoredPathIsLeftAlone_data()
    {
        QTest::addColumn<QString>("relativePath");
        // The paths are relative to the home folder, so the rows below it count on the desktop
        // folder being called Desktop.
        QTest::newRow("outside the desktop") << "notes.desktop";
        QTest::newRow("other extension on the desktop") << "Desktop/report.txt";
        // As text this path begins with the desktop folder, yet it leads out of it. Comparing the
        // beginning alone would take it for a launcher of ours.
        QTest::newRow("climbing out of the desktop") << "Desktop/../climb.desktop";
        QTest::newRow("folder below the desktop") << "Desktop/sub/deep.desktop";
    }
    void foreignStoredPathIsLeftAlone()
    {
        QFETCH(QString, relativePath);
        // Creates the desktop folder along with sub, as init() has removed it and QFile does not
        // create folders.
        QDir(desktopFolder()).mkpath(QStringLiteral("sub"));
        const QString foreign = QDir::homePath() + QLatin1Char('/') + relativePath;
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Makes the next call believe that its previous launcher lies at this path.
        writeShortcutPath(foreign);
        QVERIFY(createDesktopShortcut(receiver(QStringLiteral("New"), QStringLiteral("10.0.0.3")), 1, false));
        QVERIFY(QFile::exists(foreign));
        // Two of the rows put their file outside the desktop folder, where init() would not clear
        // it away.
        QFile::remove(foreign);
    }

    void escapingByTheDesktopEntryRules_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "ShareScreen" << "\"ShareScreen\"";
        QTest::newRow("blank") << "/opt/My App/run" << "\"/opt/My App/run\"";
        // A percent sign starts a field code in the Exec key, so a literal one is written twice.
        QTest::newRow("percent") << "100%u" << "\"100%%u\"";
        // Inside double quotes the quote, the backtick, the dollar sign and the back slash each
        // get a back slash in front. The doubled ones in this source are C++ escapes on top of
        // that.
        QTest::newRow("reserved") << "a\"b`c$d\\e" << "\"a\\\"b\\`c\\$d\\\\e\"";
    }
    void escapingByTheDesktopEntryRules()
    {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(quoteExecArgument(argument), quoted);
    }

    void linkWriterLeavesOutNullTexts()
    {
        const QString path = desktopFolder() + QStringLiteral("/plain.desktop");
        // Null texts fall back or drop out: the program becomes this executable, the name comes
        // from the file name, and the Path and Comment lines are missing altogether.
        QVERIFY(createShellLink(QString(), QString(), QString(), 0x0341, QString(), 1, path));
        QCOMPARE(readAll(path),
            "[Desktop Entry]\nType=Application\nName=plain\nExec="
                + quoteExecArgument(QCoreApplication::applicationFilePath()).toUtf8() + '\n');
        // A back slash inside the quotes is doubled again as a string value of the entry.
        QVERIFY(createShellLink(QStringLiteral("/bin/echo"), QStringLiteral("a\\b"), QStringLiteral("/tmp"), 0,
            QStringLiteral("two\nlines"), 0, path));
        // The single back slash becomes two by the quoting and four by the string rule, written as
        // eight in this literal. The line end in the comment becomes a back slash and an n, which
        // keeps the entry on one line.
        QCOMPARE(readAll(path),
            QByteArray("[Desktop Entry]\nType=Application\nName=plain\nExec=\"/bin/echo\" \"a\\\\\\\\b\"\nPath=/tmp\n"
                       "Comment=two\\nlines\n"));
    }

    void unsavableLauncherFails()
    {
        // A plain file where the desktop folder should be: nothing can be saved below it.
        QFile blocker(desktopFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!createDesktopShortcut(receiver(QStringLiteral("Nope"), QStringLiteral("10.0.0.9")), 1, false));
        QCOMPARE(readShortcutPath(), desktopFolder() + QStringLiteral("/Nope.desktop")); // stored all the same
        // Gives the path free again, so that a folder can be created there.
        QFile::remove(desktopFolder());
    }

    // Qt names the machine's processor by rules of its own, not by the writer's comparison.
    void nativeArchitecture()
    {
        const QString architecture = QSysInfo::currentCpuArchitecture();
        QCOMPARE(isNative64BitSystem(),
            architecture == QLatin1String("x86_64") || architecture == QLatin1String("ia64"));
    }
};

// Needs only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestDesktopShortcut)
#include "test_desktop_shortcut.moc"
