/*
 * Builds a launcher file on the desktop that starts this program with a share request for one
 * receiver. createDesktopShortcut checks the address, removes the launcher whose path is in the
 * settings, stores the new path and then has createShellLink write the file. Text passes through
 * two layers of escaping: quoteExecArgument for each argument, then entryValue for the whole value
 * of a line. The stored path is the only link from one call to the next, so it is checked against
 * the desktop folder before that file is deleted.
 */
#include "DesktopShortcut.h"

#include "QsLog.h"
#include "Settings.h"
#include "TextChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/utsname.h>

namespace DesktopShortcut {

namespace {

const QString kPathKey = QStringLiteral("/other/ShortcutPath");

// Extend wins over the kind: (2, true) gives " ShareExtendScreen", (2, false) gives " TVMirror".
// The leading space separates the word from the address in front of it.
QString shareWord(int shareKind, bool extend)
{
    if (extend || shareKind == 3)
        return QStringLiteral(" ShareExtendScreen");
    return shareKind == 2 ? QStringLiteral(" TVMirror") : QStringLiteral(" ShareScreen");
}

bool isPinCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{6,8}$"));
    return pattern.match(code).hasMatch();
}

// A value of type string in a desktop entry: the escapes of the format for the characters
// that would end or bend the line.
QString entryValue(const QString &text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            value += QLatin1String("\\\\");
            break;
        case '\n':
            value += QLatin1String("\\n");
            break;
        case '\r':
            value += QLatin1String("\\r");
            break;
        case '\t':
            value += QLatin1String("\\t");
            break;
        default:
            value += c;
        }
    }
    // A reader of the format may drop blanks after the "=", so the first one is written as "\s";
    // any further blanks then no longer lead the value.
    if (value.startsWith(QLatin1Char(' ')))
        value.replace(0, 1, QStringLiteral("\\s"));
    return value;
}

// Both folders are compared in canonical form, with ".." and symbolic links resolved. A file in a
// subfolder of the desktop does not pass.
bool liesInDesktopFolder(const QString &path, const QString &desktop)
{
    const QFileInfo file(path);
    return path.endsWith(QLatin1String(kExtension))
        && QDir(file.absolutePath()).canonicalPath() == QDir(desktop).canonicalPath();
}

} // namespace

QString quoteExecArgument(const QString &argument)
{
    // Example: the argument a$b 5% becomes "a\$b 5%%", quotes included.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%'); // a literal percent sign; single ones are field codes
    }
    return quoted + QLatin1Char('"');
}

QString launcherBaseName(const receiver_device &receiver)
{
    if (receiver.name == QLatin1String("Plovex"))
        return QStringLiteral("Plovex(1)");
    // The name comes from the network: nothing in it may lead out of the desktop folder,
    // hide the file or break a line.
    QString name;
    for (const QChar c : receiver.name) {
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.category() != QChar::Other_Control)
            name += c;
    }
    // Dots go after the separators have gone: "/.x" first becomes ".x" and then "x", where the
    // other order would leave a hidden file.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // A name of blanks alone falls back to the address; a name with other characters keeps its
    // outer blanks.
    return name.trimmed().isEmpty() ? receiver.ip : name;
}

bool createDesktopShortcut(const receiver_device &receiver, int shareKind, bool extend, int, const QString &,
    const QString &)
{
    // The address enters the argument text unquoted and can become the file name, so it is checked
    // first; a refusal leaves the old launcher and the stored path as they were.
    if (!isDottedIPv4Address(receiver.ip)) {
        QLOG_WARN() << "createDesktopShortcut: the receiver's address is no dotted IPv4 address; no launcher";
        return false;
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/');
    const QString program = QCoreApplication::applicationFilePath();
    const QString folder = program.left(program.lastIndexOf(QLatin1Char('/')) + 1);
    const QString linkPath = desktop + launcherBaseName(receiver) + QLatin1String(kExtension);

    // Must be read before writeShortcutPath below replaces the only record of the old file.
    const QString previous = readShortcutPath();
    if (!previous.isEmpty()) {
        if (liesInDesktopFolder(previous, desktop))
            QFile::remove(previous);
        else
            QLOG_WARN() << "createDesktopShortcut: the stored launcher path is not one of ours; it is left alone";
    }
    // Stored before the file is written, so the path is on record even when saving fails.
    writeShortcutPath(linkPath);

    QString arguments = receiver.ip + shareWord(shareKind, extend);
    // The field holds a PIN code only for some receivers; discovered ones carry their feature
    // word there, which is no code to hand on.
    if (isPinCode(receiver.sn))
        arguments += QStringLiteral(" Pin:") + receiver.sn;
    arguments += QStringLiteral(" Shortcut");

    QLOG_DEBUG() << "lnkName:" << linkPath;
    QLOG_DEBUG() << "parameter:" << arguments;
    QLOG_DEBUG() << "AppPath:" << program;
    QLOG_DEBUG() << "appDir:" << folder;
    return createShellLink(program, arguments, folder, 0, QLatin1String(kDescription), 0, linkPath);
}

bool createShellLink(const QString &target, const QString &arguments, const QString &workingFolder, int,
    const QString &description, int, const QString &linkPath)
{
    // Null and empty differ here: an empty but non-null target is kept as given, and an empty
    // non-null description still gets its key.
    QStringList command { target.isNull() ? QCoreApplication::applicationFilePath() : target };
    if (!arguments.isNull())
        command += QProcess::splitCommand(arguments);
    // Each word is quoted on its own, so a program path with blanks stays one argument.
    QStringList quoted;
    for (const QString &argument : qAsConst(command))
        quoted << quoteExecArgument(argument);

    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + entryValue(QFileInfo(linkPath).completeBaseName()) + QLatin1Char('\n');
    // Quoting comes first and entry escaping second: a "$" becomes "\$" and then "\\$". A reader
    // undoes the layers in reverse order, so swapping them would break the arguments.
    entry += QStringLiteral("Exec=") + entryValue(quoted.join(QLatin1Char(' '))) + QLatin1Char('\n');
    if (!workingFolder.isNull())
        entry += QStringLiteral("Path=") + entryValue(workingFolder) + QLatin1Char('\n');
    if (!description.isNull())
        entry += QStringLiteral("Comment=") + entryValue(description) + QLatin1Char('\n');

    QDir().mkpath(QFileInfo(linkPath).absolutePath());
    // QSaveFile writes to a temporary file and replaces linkPath on commit, so a failed write
    // leaves an existing file there intact.
    QSaveFile file(linkPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
        QLOG_WARN() << "createShellLink: the launcher cannot be saved:" << file.errorString();
        return false;
    }
    // Some desktops start a launcher only when it is executable. This follows the commit because
    // linkPath is the new file only from then on; its result does not affect the return value.
    QFile::setPermissions(linkPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
            | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    return true;
}

QString readShortcutPath()
{
    return readSetting(kPathKey);
}

void writeShortcutPath(const QString &path)
{
    saveSetting(kPathKey, path);
}

} // namespace DesktopShortcut

bool isNative64BitSystem()
{
    // uname reports the kernel's machine, so a 32-bit build on an x86_64 kernel gives true. An
    // "aarch64" machine gives false, as does a failed call.
    utsname system {};
    if (uname(&system) != 0)
        return false;
    const QString machine = QString::fromLatin1(system.machine);
    return machine == QLatin1String("x86_64") || machine == QLatin1String("amd64") || machine == QLatin1String("ia64");
}
