#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Finds the resource paths (":/...") that source files name: in string literals, in style
// sheets (url(...)) and in Qt Designer forms.
struct NamedPath {
    enum Kind {
        File, // a whole path: a picture must load, any other file must exist
        Folder, // a path ending in '/', to which the code appends names
        Template, // a path with a %-placeholder: the folder before it must exist
        BareName, // a file name literal in code that appends names to one of `folders`
    };
    Kind kind = File;
    QString path;
    QStringList folders;
    int line = 0;
};

// `fileName`, relative to the source root, tells the kind of text (".ui" forms hold
// XML-escaped style sheets) and whether its bare file names are resources.
QList<NamedPath> scanText(const QString &text, const QString &fileName);

// Every .cpp, .h, .ui, .css and .qss file under `root`, relative path first; folders that
// hold no program code (tests, build trees, hidden folders) are skipped.
QStringList programSourceFiles(const QString &root);

// Why the bundle does not satisfy `named`, or an empty text when it does.
QString problemWith(const NamedPath &named);
