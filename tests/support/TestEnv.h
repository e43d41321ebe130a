#pragma once

#include <QCoreApplication>
#include <QString>

namespace corvane::test {

// Every test process calls this first: the application name fixes the data folder
// (under the XDG_DATA_HOME that the launcher made for this test).
inline void initTestApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
}

// Upper bound of a wait for something that must happen: generous, since a loaded machine is
// slow and a wait ends as soon as its condition holds.
constexpr int kWaitMs = 20000;

} // namespace corvane::test
