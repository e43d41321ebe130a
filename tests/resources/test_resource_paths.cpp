/*
 * Tests the path scanner first and then uses it on the program's own sources. The first test feeds
 * short snippets to scanText() and compares what it finds, in order. The second builds one data
 * row per path named in the source tree and asks problemWith() about it, so each broken path fails
 * separately, with its file and line in the row name. CORVANE_SOURCE_DIR has to come from the
 * build and point to the source root.
 */
#include "ResourcePathScanner.h"

#include <QFile>
#include <QTest>

// Lets a NamedPath be a column of the test data. It has to stand outside any namespace and before
// the first addColumn() or QFETCH of that type.
Q_DECLARE_METATYPE(NamedPath)

namespace
{

// Paths that the program names on purpose with nothing behind them in the bundle.
struct Absent {
    // Matched against the start of a path, so one entry excuses a whole folder. The closing slash
    // keeps similarly named folders from being excused too.
    const char *prefix;
    // Not read by the code; it records the reason for whoever maintains the list.
    const char *why;
};
const Absent kAbsent[] = {
    { ":/res/exe/", "the helper programs are not shipped; their installer reports each one it misses" },
};

bool absentOnPurpose(const QString &path)
{
    for (const Absent &absent : kAbsent)
        if (path.startsWith(QLatin1String(absent.prefix)))
            return true;
    return false;
}

// These words are also part of the expected values in the scanner's data rows, so both must change
// together.
QString kindName(NamedPath::Kind kind)
{
    switch (kind) {
    case NamedPath::File:
        return QStringLiteral("file");
    case NamedPath::Folder:
        return QStringLiteral("folder");
    case NamedPath::Template:
        return QStringLiteral("template");
    case NamedPath::BareName:
        return QStringLiteral("bare name");
    }
    return QString();
}

} // namespace

class TestResourcePaths : public QObject
{
    Q_OBJECT
private slots:
    void scannerReadsEveryWayOfNaming_data();
    void scannerReadsEveryWayOfNaming();
    void everyNamedPathIsInTheBundle_data();
    void everyNamedPathIsInTheBundle();
};

void TestResourcePaths::scannerReadsEveryWayOfNaming_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // "kind path" per named path, in order

    QTest::newRow("folder the code appends to, and its names")
        << "a.cpp"
        << "QStringLiteral(\":/res/res/vedizezuv/\") + QLatin1String(\"icon_pc.png\"); \"not a picture\""
        << QStringList { "folder :/res/res/vedizezuv/", "bare name icon_pc.png" };
    // Blanks inside a path belong to it; only those at its ends are trimmed.
    QTest::newRow("style sheet in code, blank before the suffix")
        << "a.cpp"
        << "setStyleSheet(\"border-image: url(:/res/res/vedizezuv/icon_win_min .png);\");"
        << QStringList { "file :/res/res/vedizezuv/icon_win_min .png" };
    // The scanner sees raw source, where a backslash precedes the closing quote. The path has to
    // end at that backslash.
    QTest::newRow("escaped quotes in a literal")
        << "a.cpp"
        << "\"QLabel{image: url(\\\":/res/close.png\\\");}\"" << QStringList { "file :/res/close.png" };
    // Without decoding, the first path would run on to the semicolon and come out as
    // ":/res/open.png&quot".
    QTest::newRow("form with XML-escaped quotes")
        << "a.ui"
        << "<string notr=\"true\">image: "
           "url(&quot;:/res/open.png&quot;);\nborder-image:url(:/res/ui/loading.png);</string>"
        << QStringList { "file :/res/open.png", "file :/res/ui/loading.png" };
    QTest::newRow("placeholder") << "a.cpp"
                                 << "QStringLiteral(\":/res/res/%1.qm\").arg(name)"
                                 << QStringList { "template :/res/res/%1.qm" };
    // The colons of "rtsp:" and "C:" follow a letter and never match. The lone "://" and the ":/"
    // inside the regular expression do match, but are dropped afterwards.
    QTest::newRow("URLs and patterns are no resource paths")
        << "a.cpp"
        << "\"OPTIONS rtsp://%1 RTSP/1.0\" + scheme + \"://\" + \"C:/Windows\" + \"(\\\\d+(?:/\\\\d+))\""
        << QStringList {};
    QTest::newRow("bare names only where a folder is built on")
        << "a.cpp"
        << "save(\"2022-10-25-08-12-23.png\")" << QStringList {};
    // The folder is still reported; only the search for bare names is switched off under tools/.
    QTest::newRow("tools name the files they write")
        << "tools/a.cpp"
        << "load(\":/res/res/\" + name); save(\"icons.png\")" << QStringList { "folder :/res/res/" };
}

void TestResourcePaths::scannerReadsEveryWayOfNaming()
{
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList actual;
    // Bare names come after all other kinds, whatever their place in the text, because the second
    // pass appends them.
    for (const NamedPath &named : scanText(text, fileName))
        actual.append(kindName(named.kind) + QLatin1Char(' ') + named.path);
    QCOMPARE(actual, found);
}

void TestResourcePaths::everyNamedPathIsInTheBundle_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<NamedPath>("named");
    const QString root = QStringLiteral(CORVANE_SOURCE_DIR);
    const QStringList files = programSourceFiles(root);
    // A wrong root would yield no files at all, so a file known to exist is asked for first.
    QVERIFY2(files.contains(QStringLiteral("ui/common/LoadingRotateWidget.cpp")), "the source tree was not found");
    int rows = 0;
    for (const QString &file : files) {
        QFile source(root + QLatin1Char('/') + file);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(file));
        for (const NamedPath &named : scanText(QString::fromUtf8(source.readAll()), file)) {
            // Excused paths get no row and do not count towards the total checked at the end.
            if (absentOnPurpose(named.path))
                continue;
            const QString where = QStringLiteral("%1:%2").arg(file).arg(named.line);
            QTest::newRow(qPrintable(where + QLatin1Char(' ') + named.path)) << where << named;
            ++rows;
        }
    }
    // The spinner's folder alone guarantees that the scanner saw something.
    QVERIFY2(rows > 0, "no resource path found in the sources");
}

void TestResourcePaths::everyNamedPathIsInTheBundle()
{
    QFETCH(QString, source);
    QFETCH(NamedPath, named);
    // Empty text means that the path is fine; otherwise it completes the sentence of the failure
    // message.
    const QString problem = problemWith(named);
    QVERIFY2(problem.isEmpty(),
        qPrintable(
            QStringLiteral("%1 names the %2 \"%3\", but %4").arg(source, kindName(named.kind), named.path, problem)));
}

// Loading a QImage needs no GUI application, so the test can run without a display.
QTEST_GUILESS_MAIN(TestResourcePaths)
#include "test_resource_paths.moc"
