#include "SessionEnvironment.h"

#include "DesktopGeometry.h"
#include "ForegroundWindow.h"

#include <QRect>
#include <QStringList>

int isSlideShowForeground()
{
    const QString name = corvane::platform::foregroundProcessName();
    if (name.isEmpty())
        return 0;
    // The presentation programs by their executable names, with and without the suffix
    // that their builds for the other desktop system carry.
    static const QStringList slideShowPrograms { QStringLiteral("wpp.exe"), QStringLiteral("POWERPNT.EXE"),
                                                 QStringLiteral("wps.exe"), QStringLiteral("wpp"),
                                                 QStringLiteral("wps") };
    if (!slideShowPrograms.contains(name))
        return 0;
    const QRect screen(QPoint(0, 0), corvane::platform::primaryScreenSize());
    return corvane::platform::foregroundWindowRect() == screen ? 1 : 0;
}

bool isWindows8OrLater()
{
    return false;
}
