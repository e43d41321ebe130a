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

} // namespace corvane::test
