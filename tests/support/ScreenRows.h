#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QSize>

namespace corvane::test {

// Size tests hold the design's own numbers, one table row per screen that their CMake
// registration runs them on. A row names its screen by the width, or by the whole size
// where a portrait screen of the same width gives other numbers.
inline QSize primaryScreenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

inline bool isThisScreen(int width)
{
    return width == primaryScreenSize().width();
}

inline bool isThisScreen(const QSize &size)
{
    return size == primaryScreenSize();
}

// The row of the primary screen, or null; the test must then fail (a size test that checked
// nothing never passes): QVERIFY2(row, noRowForThisScreen()).
template <typename Row>
const Row *rowForThisScreen(const QList<Row> &rows)
{
    for (const Row &row : rows) {
        if (isThisScreen(row.screen))
            return &row;
    }
    return nullptr;
}

inline const char *noRowForThisScreen()
{
    static QByteArray text;
    const QSize screen = primaryScreenSize();
    text = "no sizes given for a " + QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height())
        + " screen: add its row, with the design's numbers for it";
    return text.constData();
}

} // namespace corvane::test
