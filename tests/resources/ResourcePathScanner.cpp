/*
 * Finds the resource paths that source text names and checks them against the Qt resources
 * registered in the running program. programSourceFiles() supplies the files, scanText() turns the
 * text of one into NamedPath entries, and problemWith() judges a single entry. scanText() makes
 * two passes: bare file names are looked for only when the first pass has met a folder, and each
 * takes along all folders of its file, since the text does not tell which one it is appended to.
 */
#include "ResourcePathScanner.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

namespace
{

int lineOf(const QString &text, int offset) { return text.leftRef(offset).count(QLatin1Char('\n')) + 1; }

// "&amp;" has to come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
// first would turn it into "<". No replacement touches a newline, so line numbers still fit the
// file.
QString decodeXml(QString text)
{
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Depends on the image plugins at hand: a suffix that none of them reads is only checked for
// existence.
bool isPicture(const QString &path)
{
    return QImageReader::supportedImageFormats().contains(QFileInfo(path).suffix().toLower().toLatin1());
}

} // namespace

QList<NamedPath> scanText(const QString &rawText, const QString &fileName)
{
    const bool form = fileName.endsWith(QLatin1String(".ui"));
    const QString text = form ? decodeXml(rawText) : rawText;
    // A resource path starts where no scheme or word runs into its colon ("rtsp://" is a
    // URL) and ends at the quote, bracket or semicolon that closes it; it may hold blanks.
    static const QRegularExpression resourcePath(QStringLiteral("(?<![\\w.:/])(:/[^\"'()<>;\\\\\\n\\r]*)"));
    QList<NamedPath> found;
    QStringList folders;
    for (auto it = resourcePath.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        NamedPath named;
        named.path = match.captured(1).trimmed();
        named.line = lineOf(text, match.capturedStart(1));
        // A lone "://" glued between a scheme and a host matches the pattern as well, and ":/" is
        // just the root; neither names a resource.
        if (named.path.startsWith(QLatin1String("://")) || named.path == QLatin1String(":/"))
            continue;
        // Tested before the trailing slash, so ":/res/%1/" is a template and does not join the
        // folders for bare names.
        if (named.path.contains(QLatin1Char('%'))) {
            named.kind = NamedPath::Template;
        } else if (named.path.endsWith(QLatin1Char('/'))) {
            named.kind = NamedPath::Folder;
            folders.append(named.path);
        }
        found.append(named);
    }
    // Code that builds paths from a folder and a name names the files as bare literals. The
    // tools and benchmarks name files they write, which are no resources.
    static const QRegularExpression writesFiles(QStringLiteral("^(tools|bench)/"));
    if (!folders.isEmpty() && !form && !writesFiles.match(fileName).hasMatch()) {
        static const QRegularExpression bareName(
            QStringLiteral("\"([^\"/:\\\\\\s][^\"/:\\\\]*\\.(?:png|jpe?g|gif|bmp|svg|ico|qm|ttf|css|qss))\""));
        for (auto it = bareName.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            found.append({ NamedPath::BareName, match.captured(1), folders, lineOf(text, match.capturedStart(1)) });
        }
    }
    return found;
}

QStringList programSourceFiles(const QString &root)
{
    // Anchored to the start of the relative path: "build-debug/a.cpp" is skipped, "ui/build/a.cpp"
    // is not.
    static const QRegularExpression skipped(QStringLiteral("^(tests|build[^/]*|\\.[^/]*)(/|$)"));
    QStringList files;
    QDirIterator it(root,
        { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.css"),
            QStringLiteral("*.qss") },
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (!skipped.match(relative).hasMatch())
            files.append(relative);
    }
    // The directory iterator promises no order; sorting keeps the result the same from run to run.
    files.sort();
    return files;
}

QString problemWith(const NamedPath &named)
{
    switch (named.kind) {
    case NamedPath::Folder:
        return QFileInfo(named.path).isDir() ? QString() : QStringLiteral("the bundle has no such folder");
    case NamedPath::Template: {
        // Searches backwards from the placeholder for the last slash: in ":/res/res/%1.qm" the "%"
        // is at 10 and the slash at 9, so the first 10 characters, ":/res/res/", are kept.
        const QString folder
            = named.path.left(named.path.lastIndexOf(QLatin1Char('/'), named.path.indexOf(QLatin1Char('%'))) + 1);
        return QFileInfo(folder).isDir() ? QString() : QStringLiteral("the bundle has no folder %1").arg(folder);
    }
    case NamedPath::BareName:
        // One folder that holds the file is enough. Each try is judged as a whole path, so a
        // picture must also load.
        for (const QString &folder : named.folders)
            if (problemWith({ NamedPath::File, folder + named.path, {}, named.line }).isEmpty())
                return QString();
        return QStringLiteral("no picture or file of that name in %1").arg(named.folders.join(QStringLiteral(", ")));
    case NamedPath::File:
        if (!QFileInfo::exists(named.path))
            return QStringLiteral("the bundle has no such file");
        if (isPicture(named.path) && QImage(named.path).isNull())
            return QStringLiteral("it loads as a null picture");
        return QString();
    }
    return QString();
}
