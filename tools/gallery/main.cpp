// The screenshot gallery: builds every registered window in a real state, shows it,
// grabs it and writes one PNG per scene, in one language, at the running X server's
// screen size. run.sh drives it over the screen widths and languages.
#include "FontSubstitutions.h"
#include "Gallery.h"
#include "IconSheet.h"
#include "Translator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <QTranslator>

namespace {

// Numbers start at 1 in list order, so "en" is 1 and "tw" is 4, leaving 0 for an unknown code. The
// number goes to translationFileName, so reordering the list changes which translation is loaded.
int languageNumber(const QString &code)
{
    const QStringList codes = { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("zh"), QStringLiteral("tw") };
    const int index = codes.indexOf(code);
    return index < 0 ? 0 : index + 1;
}

void runEventsFor(int ms)
{
    // A single processEvents call returns once the queue is empty, so it is repeated until the
    // time is up; that lets timers which fall due later still fire. The 20 ms limit keeps one call
    // from overrunning the deadline by much when events keep coming.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The shot's windows on one canvas, at their positions relative to each other.
QImage compose(const GalleryShot &shot)
{
    constexpr int margin = 24;
    QRect bounds;
    // Uniting with the initial null rectangle gives the other one unchanged, so the origin does
    // not count as part of the bounds. Windows deleted since they were added are skipped.
    for (const auto &window : shot.windows())
        if (window)
            bounds = bounds.united(window->geometry());
    // Returns a null image, which the caller counts as a failed scene.
    if (bounds.isEmpty())
        return {};
    QImage canvas(bounds.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    canvas.fill(QColor(96, 108, 122));
    QPainter painter(&canvas);
    for (const auto &window : shot.windows()) {
        if (!window)
            continue;
        // With windows at (100, 50) and (300, 80), the bounds start at (100, 50), so they are
        // painted at (24, 24) and (224, 54). Later windows cover earlier ones where they overlap.
        const QPoint at = window->geometry().topLeft() - bounds.topLeft() + QPoint(margin, margin);
        painter.drawPixmap(at, window->grab());
    }
    return canvas;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    installFontSubstitutions();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders every window of the program to PNG files."));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("lang"), QStringLiteral("Language: en, fr, zh or tw."), QStringLiteral("code"),
                       QStringLiteral("en") });
    parser.addOption({ QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("folder"),
                       QStringLiteral("gallery") });
    parser.addOption({ QStringLiteral("only"), QStringLiteral("Only scenes whose name matches."), QStringLiteral("regex") });
    parser.addOption({ QStringLiteral("list"), QStringLiteral("List the scenes and exit.") });
    parser.addOption({ QStringLiteral("icons"), QStringLiteral("Also write the icon contact sheet icons.png.") });
    parser.process(app);

    QTextStream out(stdout);
    // Handled before the language check and the output folder, so listing creates nothing on disk.
    if (parser.isSet(QStringLiteral("list"))) {
        for (const auto &scene : galleryScenes())
            out << scene.name << '\n';
        return 0;
    }

    const int language = languageNumber(parser.value(QStringLiteral("lang")));
    if (language == 0) {
        QTextStream(stderr) << "unknown language " << parser.value(QStringLiteral("lang")) << '\n';
        return 2;
    }
    // Has to outlive the scene loop, and is installed before any scene is built so that texts
    // translated during construction use it. If loading fails, the run goes on with the
    // untranslated source texts.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/res/res/") + QLatin1String(translationFileName(language))))
        QCoreApplication::installTranslator(&translator);

    const QDir outDir(parser.value(QStringLiteral("out")));
    QDir().mkpath(outDir.path());
    const QRegularExpression only(parser.value(QStringLiteral("only")));

    if (parser.isSet(QStringLiteral("icons")))
        renderIconSheet(QStringLiteral(":/res")).save(outDir.filePath(QStringLiteral("icons.png")));

    int failures = 0;
    for (const auto &scene : galleryScenes()) {
        // The match is unanchored: "menus" selects "menus/settings-popup" too. Without a pattern
        // every scene is rendered.
        if (!only.pattern().isEmpty() && !only.match(scene.name).hasMatch())
            continue;
        QImage picture;
        {
            // The inner block destroys the shot, and with it the scene's windows, before the next
            // scene is built; the picture is declared outside because it is saved afterwards.
            GalleryShot shot;
            scene.build(shot);
            for (const auto &window : shot.windows())
                if (window)
                    window->show();
            // The first window is the active one, so a scene can show a focused field.
            if (!shot.windows().isEmpty() && shot.windows().first())
                QApplication::setActiveWindow(shot.windows().first());
            runEventsFor(shot.settleMs);
            picture = compose(shot);
        }
        // Handles events still pending after the teardown, so they do not run into the next scene.
        QCoreApplication::processEvents();
        // Works on a copy, as replace changes its string in place. "common/spinners" becomes
        // "common_spinners.png", so scene names must still differ after the slash is replaced, or
        // one picture overwrites another.
        const QString file = outDir.filePath(QString(scene.name).replace(QLatin1Char('/'), QLatin1Char('_'))
                                             + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(file)) {
            QTextStream(stderr) << "scene " << scene.name << ": nothing to save\n";
            ++failures;
            continue;
        }
        out << file << '\n';
    }
    // A failed scene does not stop the others, but turns the exit code to 1; an unknown language
    // gives 2.
    return failures == 0 ? 0 : 1;
}
